// The finder's fields, table and activation.
#include "curves/ui/linefinderdialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "export/textformat.h"

namespace zarvel {

// Reads an energy, a window and a list of elements from three fields, searches for matching edges
// and lines, and lists them in a table. Return in a field or the Find button runs find, which
// hands the texts to the parser and gets either a query or a refusal in words. The resulting rows
// are kept in m_rows in the table's order, so the row number of an activated cell leads back to
// the full row, which is then emitted for the owner to show.
LineFinderDialog::LineFinderDialog(QWidget* parent)
    : QDialog(parent),
      m_energy(new QLineEdit),
      m_within(new QLineEdit),
      m_elements(new QLineEdit),
      m_find(new QPushButton("Find")),
      m_table(new QTableWidget),
      m_message(new QLabel) {
    setWindowTitle("Zarvel – Find edges and lines");
    m_energy->setPlaceholderText("12.658");
    m_energy->setToolTip("The energy, keV");
    m_within->setPlaceholderText(QString::fromStdString(shortestNumber(kDefaultWithinEv)));
    m_within->setToolTip("How far either side to look, eV");
    m_elements->setPlaceholderText("all (Li–Cf)");
    m_elements->setToolTip("Only these elements: symbols or atomic numbers, \"Fe, Se, Zn\"");
    auto* form = new QFormLayout;
    form->addRow("Energy (keV):", m_energy);
    form->addRow("Within (eV):", m_within);
    form->addRow("Elements:", m_elements);
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(m_message, 1);
    findRow->addWidget(m_find);
    m_find->setDefault(true);
    m_message->setWordWrap(true);

    const auto columns = finderColumns();
    // The column count comes before the labels, because the table applies labels only to columns
    // it already has.
    m_table->setColumnCount(static_cast<int>(columns.size()));
    QStringList headers;
    for (const std::string& c : columns) headers << QString::fromStdString(c);
    m_table->setHorizontalHeaderLabels(headers);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->setToolTip("Double click or Enter on a row shows it in the Curves window");

    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(findRow);
    v->addWidget(m_table, 1);
    resize(640, 420);

    connect(m_find, &QPushButton::clicked, this, &LineFinderDialog::find);
    for (QLineEdit* f : {m_energy, m_within, m_elements})
        connect(f, &QLineEdit::returnPressed, this, &LineFinderDialog::find);
    connect(m_table, &QTableWidget::itemActivated, this, [this](QTableWidgetItem* item) {
        // The table and m_rows are filled together and never sorted apart, so the row number
        // serves as the index. The check keeps a row outside m_rows from being read.
        const int r = item->row();
        if (r >= 0 && r < static_cast<int>(m_rows.size()))
            emit rowActivated(m_rows[static_cast<std::size_t>(r)]);
    });
}

void LineFinderDialog::find() {
    const auto q = parseFinderQuery(m_energy->text().toStdString(), m_within->text().toStdString(),
                                    m_elements->text().toStdString());
    // The old results go before the outcome is looked at, so a refusal cannot leave rows on show
    // that belong to an earlier query. Dropping the rows also deletes their items, which the table
    // owns.
    m_table->setRowCount(0);
    m_rows.clear();
    if (const auto* refusal = std::get_if<std::string>(&q)) {
        m_message->setStyleSheet("color: #a00000;");
        m_message->setText(QString::fromStdString(*refusal));
        return;
    }
    m_rows = finderRows(std::get<FinderQuery>(q));
    // The rows must exist before setItem, which does not place an item outside the table's current
    // size.
    m_table->setRowCount(static_cast<int>(m_rows.size()));
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        const auto cells = finderCells(m_rows[r]);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(cells[c]));
            // From the fifth column on the cells are aligned right; the first four keep the
            // default alignment.
            if (c >= 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    // Takes back the red that an earlier refusal may have left. A search that finds nothing is
    // reported as an ordinary message, not as a refusal.
    m_message->setStyleSheet(QString());
    m_message->setText(m_rows.empty() ? QString("Nothing within the window.")
                                      : QString("%1 edges and lines, nearest first; double "
                                                "click one to show it.")
                                            .arg(m_rows.size()));
}

QString LineFinderDialog::messageText() const {
    return m_message->text();
}

}  // namespace zarvel
