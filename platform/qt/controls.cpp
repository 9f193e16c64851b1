// The Qt widget of each template control kind.
#include "platform/qt/controls.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "platform/qt/scrollbarcontrol.h"

namespace zarvel {

void EditControl::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // A popup (context menu) takes the focus only for a moment.
    if (e->reason() != Qt::PopupFocusReason && onKillFocus) onKillFocus();
}

QWidget* makeControl(const ControlTemplate& c, const QRect& pixels, QWidget* client) {
    const QString text = QString::fromStdString(c.text);
    const Qt::FocusPolicy focus = (c.flags & kTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
    QWidget* w = nullptr;
    switch (c.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefPushButton: {
            auto* b = new QPushButton(text, client);
            // Enter never clicks a button by Qt's default-button rules; only a focused
            // default push button takes it.
            b->setAutoDefault(false);
            b->setDefault(c.kind == ControlKind::DefPushButton);
            b->setFocusPolicy(focus);
            w = b;
            break;
        }
        case ControlKind::Edit: {
            auto* e = new EditControl(text, client);
            e->setFrame(c.flags & kBorder);
            e->setFocusPolicy(focus);
            w = e;
            break;
        }
        case ControlKind::StaticLeft:
        case ControlKind::StaticCenter: {
            auto* l = new QLabel(text, client);
            l->setTextFormat(Qt::PlainText);
            // Only a text with room for two lines wraps; a one-line label is clipped.
            l->setWordWrap(pixels.height() >= 2 * QFontMetrics(client->font()).lineSpacing());
            l->setAlignment(Qt::AlignTop | (c.kind == ControlKind::StaticCenter ? Qt::AlignHCenter
                                                                                : Qt::AlignLeft));
            l->setFocusPolicy(Qt::NoFocus);
            w = l;
            break;
        }
        case ControlKind::BlackFrame: {
            auto* fr = new QFrame(client);
            fr->setFrameStyle(QFrame::Box | QFrame::Plain);
            fr->setLineWidth(1);
            QPalette p = fr->palette();
            p.setColor(QPalette::WindowText, Qt::black);
            p.setColor(QPalette::Window, Qt::white);
            fr->setPalette(p);
            fr->setAutoFillBackground(true);
            fr->setFocusPolicy(Qt::NoFocus);
            w = fr;
            break;
        }
        case ControlKind::HScrollBar: {
            auto* s = new ScrollBarControl(client);
            s->setFocusPolicy((c.flags & kTabStop) ? Qt::TabFocus : Qt::NoFocus);
            w = s;
            break;
        }
    }
    w->setGeometry(pixels);
    w->setHidden(c.flags & kHidden);
    w->setEnabled(!(c.flags & kDisabled));
    return w;
}

}  // namespace zarvel
