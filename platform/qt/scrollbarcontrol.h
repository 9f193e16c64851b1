// Horizontal scroll bar that moves itself, then reports the action.
#pragma once

#include <QScrollBar>

#include "platform/base/notification.h"

namespace zarvel {

/// A horizontal scroll bar with 16-bit positions in [minimum, maximum] (0..100 at first).
/// For every user action it first moves its own position (line and page steps, thumb,
/// the two ends), clamped into the range, and then emits `scrolled`. Each mouse gesture
/// ends with an EndScroll notification, which does not move the bar. Setting the range
/// or the position from code emits nothing. Each notch of the wheel is a line step (away
/// from the user: left), followed by EndScroll; with the focus, the arrow keys step by a
/// line, Page Up/Down by a page, Home and End go to the ends. While it has the focus a frame
/// in the palette's highlight colour marks it.
class ScrollBarControl : public QScrollBar {
    Q_OBJECT
  public:
    explicit ScrollBarControl(QWidget* parent = nullptr);

    /// Range in scroll units, each end clamped to 16 bits; the position is clamped into it.
    void setScrollRange(int min, int max);
    /// Position, clamped into the range. Emits nothing.
    void setPosition(int pos);
    int position() const { return value(); }

    void setLineStep(int step) { m_lineStep = step; }
    void setPageStep(int step) { m_pageStep = step; }
    int lineStep() const { return m_lineStep; }
    int pageStep() const { return m_pageStep; }

    /// Does what the user's action would: moves (to `thumb` for the thumb actions), then
    /// emits `scrolled` once. Lets tests and code drive the bar exactly.
    void perform(ScrollAction action, int thumb = 0);

  signals:
    void scrolled(zarvel::ScrollAction action, int position);

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    void onQtAction(int qtAction);
    void moveFor(ScrollAction action, int thumb);

    int m_lineStep = 1;
    int m_pageStep = 100;
    bool m_inGesture = false;
    int m_wheelAngle = 0;  ///< wheel angle not yet a whole notch, 1/8 degree
};

}  // namespace zarvel
