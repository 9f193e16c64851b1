// The main window's menus: export, plot image, copy, the Curves window, the Crystal dialog,
// help and About, and the dispatch of their commands.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>

#include "app/crystaldialog.h"
#include "app/exportdialog.h"
#include "app/plotimage.h"
#include "app/zarvel.h"
#include "curves/ui/curveswindow.h"
#include "curves/ui/planningpanel.h"
#include "dispersion/constants.h"
#include "export/datasource.h"
#include "export/exporterror.h"
#include "export/refinementformats.h"
#include "optics/ui/beampathwindow.h"
#include "platform/qt/filedialogs.h"
#include "platform/qt/help.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/plotcanvas.h"
#include "plot/fpplot.h"
#include "resources/controlids.h"
#include "resources/helptext.h"
#include "resources/templates.h"

namespace zarvel {

namespace {

/// The element of every curve, in the window's order.
std::vector<TElement*> curveElements(const KylState& s) {
    std::vector<TElement*> elements;
    for (const auto& e : s.Elems) elements.push_back(&e->TheElem());
    return elements;
}

int currentIndex(const KylState& s) {
    for (std::size_t k = 0; k < s.Elems.count(); ++k)
        if (s.Elems.at(k) == s.Elem) return static_cast<int>(k);
    return -1;
}

}  // namespace

void TZarvel::command(int id) {
    switch (id) {
        case cm_HpIndex:
            CMHelpIndex();
            break;
        case cm_HpKey:
            CMHelpKeyBoard();
            break;
        case cm_HpUsing:
            CMHelpHelp();
            break;
        case cm_KYLAbout:
            CMAbout();
            break;
        case cm_FileExport:
            CMExport();
            break;
        case cm_FileSaveImage:
            CMSavePlotImage();
            break;
        case cm_FileExit:
            CMExit();
            break;
        case cm_EditCopyValues:
            copyAs(ExportFormat::Tsv);
            break;
        case cm_EditCopyDisp:
            copyAs(ExportFormat::Shelxl);
            break;
        case cm_EditCopyCif:
            copyAs(ExportFormat::Cif, true);
            break;
        case cm_ViewCurves:
            CMViewCurves();
            break;
        case cm_ToolsCrystal:
            CMCrystal();
            break;
        case cm_ToolsBeamPath:
            CMBeamPath();
            break;
        default:
            ModelessDialog::command(id);  // 2: Done, Exit, Escape, Close
    }
}

void TZarvel::CMHelpHelp() {
    winHelp(this, kUsingHelpFile, HelpCommand::Index);
}

void TZarvel::CMHelpIndex() {
    const HelpText& page = helpIndexPage();
    showHelpPage(this, QString::fromStdString(page.caption), QString::fromStdString(page.text));
}

void TZarvel::CMHelpKeyBoard() {
    const HelpText& page = helpKeyboardPage();
    showHelpPage(this, QString::fromStdString(page.caption), QString::fromStdString(page.text));
}

void TZarvel::CMAbout() {
    ModalDialog about(aboutTemplate(), this);
    about.setEscapeCommand(kIdOk);
    const QString title = QString::fromStdString(about.dialogTemplate().find(kAboutTitleId)->text);
    about.setItemText(kAboutTitleId, title.section('\n', 0, 0) + ' ' +
                                         QString::fromStdString(zarvelVersion()) + '\n' +
                                         title.section('\n', 1));
    about.setItemText(kAboutDataSetId,
                      QStringLiteral("Data set: ") + QString::fromStdString(m_data.dataSet().name));
    about.label(kAboutDataSetId)->setToolTip(QString::fromStdString(dataFolderText(m_data)));
    about.runModal();
}

void TZarvel::CMCrystal() {
    if (!m_crystal) {
        m_crystal = new CrystalDialog(m_data.files(), readDataSource(m_data.dir), this);
        m_crystal->setWavelength(m_model.state().Wave, m_model.wavelengthGiven());
        linkCrystalFormula();
    }
    m_crystal->show();
    m_crystal->raise();
    m_crystal->activateWindow();
}

void TZarvel::linkCrystalFormula() {
    if (m_crystalFormulaLinked || !m_crystal || !m_curves) return;
    m_crystalFormulaLinked = true;
    PlanningPanel* panel = m_curves->planningPanel();
    QLineEdit* formula = m_crystal->field(CrystalDialog::Field::Formula);
    connect(formula, &QLineEdit::textChanged, panel, &PlanningPanel::offerFormula);
    panel->offerFormula(formula->text());
}

void TZarvel::CMBeamPath() {
    if (!m_beamPath) {
        m_beamPath = std::make_unique<BeamPathWindow>(m_data.files());
        m_beamPath->setEnergy(xkev / m_model.state().Wave);
    }
    m_beamPath->show();
    m_beamPath->raise();
    m_beamPath->activateWindow();
}

ExportModel TZarvel::exportModel() const {
    const KylState& s = m_model.state();
    std::vector<double> grid;
    grid.reserve(kCurvePoints);
    for (int i = 0; i < kCurvePoints; ++i) grid.push_back(gridWavelength(i, s.LMin, s.Del));
    ExportModel model(curveElements(s), s.Wave, std::move(grid), readDataSource(m_data.dir));
    model.setWavelengthGiven(m_model.wavelengthGiven());
    return model;
}

void TZarvel::enableMenus() {
    const bool any = !m_model.empty();
    for (int id :
         {cm_FileExport, cm_FileSaveImage, cm_EditCopyValues, cm_EditCopyDisp, cm_EditCopyCif})
        if (QAction* a = menuAction(id)) a->setEnabled(any);
}

void TZarvel::CMExport() {
    if (m_model.empty()) return;
    const ExportModel model = exportModel();
    ExportDialog dialog(model, m_model.state().Wave, this);
    runDialog(dialog);
}

void TZarvel::CMSavePlotImage() {
    if (m_model.empty()) return;
    // The SVG is the same paint on a fresh canvas: cleared, no old marker to erase. The
    // state the window's own paints rely on is put back afterwards.
    auto paintFresh = [this](DeviceContext& dc) {
        KylState& s = m_model.state();
        const short oldMarker = s.OWx;
        const bool newElem = s.IfNewElem;
        s.OWx = 0;
        s.IfNewElem = true;
        TFPPlot(s).Paint(dc);
        s.OWx = oldMarker;
        s.IfNewElem = newElem;
    };
    // Named after what it shows: "Fe-Cu-dispersion".
    QString name;
    for (const TElement* el : curveElements(m_model.state()))
        name += QString::fromStdString(std::string(el->symbol())) + QLatin1Char('-');
    savePlotImage(this, *m_canvas, paintFresh, name + QStringLiteral("dispersion"),
                  QStringLiteral("Zarvel – f' and f'' from %1 to %2 Å")
                      .arg(m_model.state().LMin)
                      .arg(m_model.state().LMax));
}

void TZarvel::endDialog(int result) {
    if (m_curves) m_curves->close();
    ModelessDialog::endDialog(result);
}

void TZarvel::CMExit() {
    ModelessDialog::command(kIdCancel);  // as Exit of the first popup and Done
}

void TZarvel::copyAs(ExportFormat format, bool cifLoopOnly) {
    if (m_model.empty()) return;
    const ExportModel model = exportModel();
    ExportRequest request;
    request.format = format;
    std::string text;
    std::string error;
    if (cifLoopOnly) {
        try {
            text = writeCifLoop(model.rows(request), readDataSource(m_data.dir));
        } catch (const std::exception& e) {
            error = e.what();
        }
    } else {
        ExportPreview p = model.preview(request);
        text = std::move(p.text);
        error = std::move(p.error);
    }
    if (!error.empty()) {
        messageBox(this, QString::fromStdString(error), QStringLiteral("Nothing copied"),
                   MessageIcon::Stop);
        return;
    }
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

void TZarvel::CMViewCurves() {
    if (!m_curves) {
        m_curves = std::make_unique<CurvesWindow>();
        m_curves->setWindowIcon(windowIcon());
        m_curves->planningPanel()->setDataFiles(m_data.files());
        linkCrystalFormula();
        m_curves->setClickCallback(
            [this](double, double wavelength) { apply(m_model.setWavelength(wavelength)); });
        curvesChanged();
    }
    m_curves->show();
    m_curves->raise();
    m_curves->activateWindow();
}

void TZarvel::curvesChanged() {
    if (!m_curves) return;
    const KylState& s = m_model.state();
    std::vector<CurveSpec> specs;
    for (const auto& e : s.Elems) {
        const RgbColor c = rgbFromRef(e->Color);
        const TElement& el = e->TheElem();
        std::string symbol(el.Element.ElSym.view());
        std::erase(symbol, ' ');  // a one-letter symbol keeps its blank in the record
        specs.push_back(CurveSpec{&el, std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b,
                                  std::move(symbol)});
    }
    m_curves->setCurves(specs);
    m_curves->setMarkedWavelength(s.Wave);
    currentCurveChanged();
}

void TZarvel::currentCurveChanged() {
    if (m_curves && !m_model.empty()) m_curves->setCurrent(currentIndex(m_model.state()));
}

}  // namespace zarvel
