// Template windows on Qt widgets: controls by identifier, notifications, colours, keys.
#include "platform/qt/dialogwindow.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include "platform/qt/controls.h"
#include "platform/qt/dialogunits.h"
#include "platform/qt/modalhook.h"
#include "platform/qt/painterdc.h"
#include "platform/qt/scrollbarcontrol.h"
#include "platform/qt/templatemenu.h"

namespace zarvel {

namespace {

Qt::WindowFlags windowFlagsFor(unsigned style, bool modal, QWidget* owner) {
    Qt::WindowFlags f = (modal || owner) ? Qt::Dialog : Qt::Window;
    f |= Qt::CustomizeWindowHint;
    if (style & kCaption)
        f |= Qt::WindowTitleHint;
    else
        f |= Qt::FramelessWindowHint;
    if (style & kSysMenu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return f;
}

}  // namespace

QFont dialogFont() {
    QFont f;
    // A narrow sans serif keeps the labels inside their short rectangles.
    f.setFamilies({QStringLiteral("DejaVu Sans Condensed"),
                   QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
                   QStringLiteral("Sans Serif")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(kDialogFontPixels);
    return f;
}

DialogWindow::DialogWindow(const DialogTemplate& tmpl, QWidget* owner, bool modal)
    : QWidget(owner, windowFlagsFor(tmpl.style, modal, owner)), m_template(tmpl) {
    setWindowTitle(QString::fromStdString(m_template.caption));
    setFont(dialogFont());
    if (modal) setWindowModality(Qt::ApplicationModal);

    buildMenu();
    m_client = new QWidget(this);
    buildControls();

    const int menuHeight = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    const QSize client(duToPixels(m_template.width), duToPixels(m_template.height));
    m_client->setGeometry(QRect(QPoint(0, menuHeight), client));
    resize(client.width(), client.height() + menuHeight);
    if (!(m_template.style & kSizingBorder)) setFixedSize(size());
    placeWindow();
}

DialogWindow::~DialogWindow() {
    // QWidget's destructor still moves the focus and hides children; by then this
    // window's handlers are gone, so the controls must not call them any more.
    for (const Entry& e : m_controls) {
        e.widget->removeEventFilter(this);
        if (e.kind == ControlKind::Edit) static_cast<EditControl*>(e.widget)->onKillFocus = {};
        e.widget->disconnect(this);
    }
    for (auto& [id, action] : m_menuActions) action->disconnect(this);
}

void DialogWindow::buildMenu() {
    if (!m_template.menu) return;
    m_menuBar = makeTemplateMenu(
        *m_template.menu, this, [this](int id) { command(id); }, m_menuActions);
}

void DialogWindow::buildControls() {
    for (const ControlTemplate& c : m_template.controls) {
        QWidget* w = makeControl(c, duToPixels(c.rect), m_client);
        wireControl(c.id, c.kind, w);
    }
}

void DialogWindow::wireControl(int id, ControlKind kind, QWidget* w) {
    m_controls.push_back(Entry{id, kind, w, w->palette()});
    if (isButtonKind(kind)) {
        connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this,
                [this, id] { buttonClicked(id); });
        w->installEventFilter(this);
    } else if (kind == ControlKind::Edit) {
        auto* edit = static_cast<EditControl*>(w);
        edit->onKillFocus = [this, id] {
            notify(Notification{id, kKillFocus, NotificationKind::Edit});
        };
        connect(edit, &QLineEdit::returnPressed, this, [this, id] {
            notify(Notification{id, kEnterPressed, NotificationKind::Edit});
        });
        w->installEventFilter(this);
    } else if (kind == ControlKind::HScrollBar) {
        connect(
            static_cast<ScrollBarControl*>(w), &ScrollBarControl::scrolled, this,
            [this, id](ScrollAction action, int position) {
                notify(Notification{id, int(action), NotificationKind::HScroll, action, position});
            });
    }
}

void DialogWindow::placeWindow() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    QPoint origin = avail.topLeft();
    if (QWidget* owner = parentWidget()) {
        auto* ownerDialog = qobject_cast<DialogWindow*>(owner);
        origin = ownerDialog ? ownerDialog->clientArea()->mapToGlobal(QPoint(0, 0))
                             : owner->mapToGlobal(QPoint(0, 0));
    }
    const int x = m_template.x == kDefaultPosition
                      ? avail.left() + std::max(0, (avail.width() - width()) / 2)
                      : origin.x() + duToPixels(m_template.x);
    const int y = m_template.y == kDefaultPosition
                      ? avail.top() + std::max(0, (avail.height() - height()) / 2)
                      : origin.y() + duToPixels(m_template.y);
    move(x, y);
}

const DialogWindow::Entry* DialogWindow::entry(int id) const {
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it)
        if (it->id == id) return &*it;
    return nullptr;
}

const DialogWindow::Entry* DialogWindow::entryOf(const QObject* w) const {
    for (const Entry& e : m_controls)
        if (e.widget == w) return &e;
    return nullptr;
}

QWidget* DialogWindow::control(int id) const {
    const Entry* e = entry(id);
    return e ? e->widget : nullptr;
}

QPushButton* DialogWindow::button(int id) const {
    return qobject_cast<QPushButton*>(control(id));
}
QLineEdit* DialogWindow::edit(int id) const {
    return qobject_cast<QLineEdit*>(control(id));
}
QLabel* DialogWindow::label(int id) const {
    return qobject_cast<QLabel*>(control(id));
}
QFrame* DialogWindow::frame(int id) const {
    const Entry* e = entry(id);
    return e && e->kind == ControlKind::BlackFrame ? static_cast<QFrame*>(e->widget) : nullptr;
}
ScrollBarControl* DialogWindow::scrollBar(int id) const {
    return qobject_cast<ScrollBarControl*>(control(id));
}

QAction* DialogWindow::menuAction(int command) const {
    auto it = m_menuActions.find(command);
    return it == m_menuActions.end() ? nullptr : it->second;
}

void DialogWindow::setItemText(int id, const QString& text) {
    if (auto* b = button(id))
        b->setText(text);
    else if (auto* e = edit(id))
        e->setText(text);
    else if (auto* l = label(id))
        l->setText(text);
}

QString DialogWindow::itemText(int id) const {
    if (auto* b = button(id)) return b->text();
    if (auto* e = edit(id)) return e->text();
    if (auto* l = label(id)) return l->text();
    return {};
}

void DialogWindow::setTextLimit(int id, int chars) {
    if (auto* e = edit(id)) {
        delete e->validator();
        e->setValidator(new LengthValidator(chars, e));
    }
}

void DialogWindow::showControl(int id, bool shown) {
    if (QWidget* w = control(id)) w->setVisible(shown);
}

bool DialogWindow::isControlShown(int id) const {
    QWidget* w = control(id);
    return w && !w->isHidden();
}

void DialogWindow::enableControl(int id, bool enabled) {
    if (QWidget* w = control(id)) w->setEnabled(enabled);
}

void DialogWindow::setControlFocus(int id) {
    if (QWidget* w = control(id)) w->setFocus(Qt::OtherFocusReason);
}

void DialogWindow::setScrollRange(int id, int min, int max) {
    if (auto* s = scrollBar(id)) s->setScrollRange(min, max);
}

void DialogWindow::setScrollPosition(int id, int pos) {
    if (auto* s = scrollBar(id)) s->setPosition(pos);
}

int DialogWindow::scrollPosition(int id) const {
    auto* s = scrollBar(id);
    return s ? s->position() : 0;
}

void DialogWindow::invalidate(int id) {
    const Entry* e = entry(id);
    if (!e) return;
    applyColor(*e);
    e->widget->update();
    for (QWidget* child : e->widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->update();
}

QWidget* DialogWindow::attachChild(int id, QWidget* child) {
    QWidget* host = control(id);
    if (!host || !child) return nullptr;
    child->setParent(host);
    auto* fr = qobject_cast<QFrame*>(host);
    child->setGeometry(fr ? fr->contentsRect() : host->rect());
    child->show();
    return child;
}

QPushButton* DialogWindow::createButton(int id, const QString& caption, const QRect& pixels,
                                        ControlKind kind, unsigned flags) {
    if (!isButtonKind(kind)) kind = ControlKind::PushButton;
    ControlTemplate c{id, kind, caption.toStdString(), {}, flags};
    QWidget* w = makeControl(c, pixels, m_client);
    wireControl(id, kind, w);
    return static_cast<QPushButton*>(w);
}

bool DialogWindow::clickControl(int id) {
    QPushButton* b = button(id);
    if (!b || b->isHidden() || !b->isEnabled()) return false;
    b->click();
    return true;
}

void DialogWindow::buttonClicked(int id) {
    if (id == kIdOk || id == kIdCancel)
        command(id);
    else
        notify(Notification{id, kClicked, NotificationKind::Command});
}

void DialogWindow::notify(const Notification&) {}

void DialogWindow::command(int id) {
    if (id == kIdOk || id == kIdCancel) endDialog(id);
}

std::optional<ControlColor> DialogWindow::controlColor(int, ControlColorKind) {
    return std::nullopt;
}

void DialogWindow::applyColor(const Entry& e) {
    const bool isButton = isButtonKind(e.kind);
    if (!isButton && e.kind != ControlKind::Edit) return;
    const auto answer =
        controlColor(e.id, isButton ? ControlColorKind::Button : ControlColorKind::Edit);
    QPalette p = e.defaultPalette;
    if (answer) {
        if (answer->text)
            p.setColor(isButton ? QPalette::ButtonText : QPalette::Text,
                       colorFromRef(*answer->text));
        // A button's brush fills only its surround; its face stays as the style draws it.
        if (answer->background)
            p.setColor(isButton ? QPalette::Window : QPalette::Base,
                       colorFromRef(*answer->background));
    }
    if (p != e.widget->palette()) e.widget->setPalette(p);
}

void DialogWindow::endDialog(int result) {
    m_result = result;
    m_ended = true;
    if (m_loop) m_loop->quit();
    if (!m_inClose) close();
}

void DialogWindow::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    if (e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) {
        QWidget::keyPressEvent(e);
        return;
    }
    if (key == Qt::Key_Escape) {
        const int id = m_escapeCommand.value_or(entry(kIdCancel) ? kIdCancel : 0);
        if (id != 0) command(id);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (entry(kIdOk)) command(kIdOk);
        return;
    }
    QWidget::keyPressEvent(e);
}

void DialogWindow::closeEvent(QCloseEvent* e) {
    if (!m_ended) {
        m_inClose = true;
        command(kIdCancel);
        m_inClose = false;
    }
    if (m_ended)
        e->accept();
    else
        e->ignore();
}

void DialogWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int top = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    if (m_menuBar) m_menuBar->setGeometry(0, 0, width(), top);
    // The client area grows and shrinks with the window; its controls stay where they are.
    m_client->setGeometry(0, top, width(), std::max(0, height() - top));
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Paint)
        if (const Entry* en = entryOf(watched)) applyColor(*en);
    if (e->type() == QEvent::ShortcutOverride) {
        // An edit field with nothing selected has nothing to copy: Ctrl+C goes on to the
        // window's menu. With a selection the field copies it, as everywhere.
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && !edit->hasSelectedText() &&
            static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy)) {
            e->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

int ModalDialog::runModal() {
    if (!hasEnded()) {
        show();
        if (ModalHook* hook = modalHook()) {
            hook->modalDialog(*this);
        } else {
            QEventLoop loop;
            m_loop = &loop;
            if (!hasEnded()) loop.exec(QEventLoop::DialogExec);
            m_loop = nullptr;
        }
        hide();
    }
    return hasEnded() ? result() : -1;
}

}  // namespace zarvel
