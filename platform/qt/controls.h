// The Qt widget of each template control kind, made as a template window places it.
#pragma once

#include <QLineEdit>
#include <QRect>
#include <QValidator>
#include <functional>

#include "platform/base/dialogtemplate.h"

namespace zarvel {

/// Caps what can be typed into an edit field at `limit` characters; text set by code is
/// left alone.
class LengthValidator : public QValidator {
  public:
    LengthValidator(int limit, QObject* parent) : QValidator(parent), m_limit(limit) {}
    State validate(QString& input, int&) const override {
        return input.size() > m_limit ? Invalid : Acceptable;
    }

  private:
    int m_limit;
};

/// An edit field that reports the loss of focus after it has handled it itself.
class EditControl : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;
    std::function<void()> onKillFocus;

  protected:
    void focusOutEvent(QFocusEvent* e) override;
};

/// True for the two push-button kinds.
inline bool isButtonKind(ControlKind k) {
    return k == ControlKind::PushButton || k == ControlKind::DefPushButton;
}

/// The control of template entry `c` as a child of `client`, at `pixels` in its
/// coordinates, hidden and disabled as the entry's flags say. An Edit is an EditControl, a
/// HScrollBar a ScrollBarControl; the caller wires up its signals.
QWidget* makeControl(const ControlTemplate& c, const QRect& pixels, QWidget* client);

}  // namespace zarvel
