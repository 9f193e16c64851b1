// Windows built from dialog templates: controls by identifier, one handler per window.
#pragma once

#include <QFont>
#include <QWidget>
#include <map>
#include <optional>
#include <vector>

#include "platform/base/colorref.h"
#include "platform/base/dialogtemplate.h"
#include "platform/base/notification.h"

class QEventLoop;
class QFrame;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace zarvel {

class ScrollBarControl;

/// Kind of control that asks for its colours; the values are those of the colour request.
enum class ControlColorKind { Edit = 1, Button = 3 };

/// Answer to a colour request. Unset members keep the control's default.
struct ControlColor {
    std::optional<ColorRef> text;        ///< text colour
    bool transparentBackground = false;  ///< text drawn on the brush, no cell background
    std::optional<ColorRef> background;  ///< background brush
};

/// Pixel size of the window font, chosen so that the texts fit their controls at two
/// pixels per dialog unit.
inline constexpr int kDialogFontPixels = 12;
/// The font of every template window: a narrow sans serif of kDialogFontPixels.
QFont dialogFont();

/// A window whose client area and controls come from a DialogTemplate.
///
/// Controls are created in template order (the tab order) at their rectangles converted
/// at two pixels per dialog unit, and never move: resizing the window changes only the
/// client area. The template's menu, if any, sits above the client area.
///
/// A window subclass handles its controls in one place:
/// - `notify(n)`: button clicks (ids other than 1 and 2), scroll actions after the bar has
///   moved, and kKillFocus and kEnterPressed of every edit field;
/// - `command(id)`: menu commands and the clicks of ids 1 and 2; the default ends the
///   window with `id` as result for 1 and 2 and ignores everything else;
/// - `controlColor(id, kind)`: asked for each push button and edit field whenever it is
///   painted or invalidated.
///
/// Closing the window by the window system (Close) sends command 2.
///
///     class MyWindow : public ModelessDialog {
///     public:
///         using ModelessDialog::ModelessDialog;
///     protected:
///         void notify(const Notification& n) override {
///             if (n.kind == NotificationKind::Command && n.id == cm_KylNew) ...;
///         }
///         void command(int id) override {
///             if (id == cm_KYLAbout) ...; else ModelessDialog::command(id);
///         }
///     };
class DialogWindow : public QWidget {
    Q_OBJECT
  public:
    ~DialogWindow() override;

    const DialogTemplate& dialogTemplate() const { return m_template; }

    /// The control with this identifier, or null. A button created at run time with the
    /// id of a template control takes over that id here.
    QWidget* control(int id) const;
    QPushButton* button(int id) const;
    QLineEdit* edit(int id) const;
    QLabel* label(int id) const;
    QFrame* frame(int id) const;
    ScrollBarControl* scrollBar(int id) const;
    /// The widget holding the controls, below the menu bar; control rectangles are in
    /// its coordinates.
    QWidget* clientArea() const { return m_client; }
    QMenuBar* menuBar() const { return m_menuBar; }
    /// The action of a menu command, or null.
    QAction* menuAction(int command) const;

    /// Text of a button, edit field or label; setting it does not notify.
    void setItemText(int id, const QString& text);
    QString itemText(int id) const;
    /// At most `chars` characters can be typed into the edit field; text set by code
    /// is not cut.
    void setTextLimit(int id, int chars);

    void showControl(int id, bool shown);
    /// True unless the control is explicitly hidden (also before the window is shown).
    bool isControlShown(int id) const;
    void enableControl(int id, bool enabled);
    void setControlFocus(int id);

    void setScrollRange(int id, int min, int max);
    void setScrollPosition(int id, int pos);
    int scrollPosition(int id) const;

    /// Repaint request: asks the colour again, then repaints the control and any child
    /// attached to it.
    void invalidate(int id);

    /// Puts `child` into the client area of control `id` (inside its border) and takes
    /// ownership. For the main window's plot frame that is 538 x 260 pixels.
    QWidget* attachChild(int id, QWidget* child);

    /// A push button made at run time; `pixels` in client-area coordinates. It joins the
    /// end of the tab order and notifies like a template button.
    QPushButton* createButton(int id, const QString& caption, const QRect& pixels,
                              ControlKind kind = ControlKind::PushButton,
                              unsigned flags = kTabStop);

    /// Clicks the button as the user would. False (and nothing happens) when there is
    /// no such button or it is hidden or disabled.
    bool clickControl(int id);

    /// Ends the window with this result: a modal dialog returns it from runModal, a
    /// modeless one closes.
    virtual void endDialog(int result);
    bool hasEnded() const { return m_ended; }
    int result() const { return m_result; }

    /// The command Escape sends: by default kIdCancel when a control of that id exists,
    /// nothing otherwise; 0 makes Escape do nothing.
    void setEscapeCommand(int id) { m_escapeCommand = id; }

  protected:
    DialogWindow(const DialogTemplate& tmpl, QWidget* owner, bool modal);

    virtual void notify(const Notification& n);
    virtual void command(int id);
    virtual std::optional<ControlColor> controlColor(int id, ControlColorKind kind);

    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    QEventLoop* m_loop = nullptr;  ///< nested loop while a modal dialog runs

  private:
    std::optional<int> m_escapeCommand;  ///< set by setEscapeCommand
    struct Entry {
        int id;
        ControlKind kind;
        QWidget* widget;
        QPalette defaultPalette;
    };

    void buildMenu();
    void buildControls();
    void wireControl(int id, ControlKind kind, QWidget* w);
    void placeWindow();
    void applyColor(const Entry& e);
    const Entry* entryOf(const QObject* w) const;
    const Entry* entry(int id) const;
    void buttonClicked(int id);

    DialogTemplate m_template;
    QMenuBar* m_menuBar = nullptr;
    QWidget* m_client = nullptr;
    std::vector<Entry> m_controls;
    std::map<int, QAction*> m_menuActions;
    bool m_ended = false;
    bool m_inClose = false;
    int m_result = 0;
};

/// A modeless dialog window, e.g. the main window. Ending it closes it.
class ModelessDialog : public DialogWindow {
    Q_OBJECT
  public:
    explicit ModelessDialog(const DialogTemplate& tmpl, QWidget* owner = nullptr)
        : DialogWindow(tmpl, owner, false) {}
};

/// A modal dialog: runModal() shows it at its template position relative to the owner's
/// client area and runs a nested event loop until endDialog(); the owner takes no input
/// meanwhile. With a ModalHook installed the hook drives the dialog instead.
class ModalDialog : public DialogWindow {
    Q_OBJECT
  public:
    explicit ModalDialog(const DialogTemplate& tmpl, QWidget* owner = nullptr)
        : DialogWindow(tmpl, owner, true) {}

    /// The result given to endDialog; -1 if a hook left the dialog open.
    int runModal();
};

}  // namespace zarvel
