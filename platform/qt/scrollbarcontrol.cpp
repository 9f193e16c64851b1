// The scroll bar control: 16-bit positions and one notification per user action.
#include "platform/qt/scrollbarcontrol.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

namespace zarvel {

namespace {
constexpr int kMin16 = -32768;
constexpr int kMax16 = 32767;
}  // namespace

ScrollBarControl::ScrollBarControl(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    // Qt's own page step sizes the thumb; zero keeps it small and fixed like a classic
    // bar. Paging uses m_pageStep instead.
    QScrollBar::setPageStep(0);
    QScrollBar::setSingleStep(1);
    setRange(0, 100);
    // Qt's scroll bars invert the arrow keys; Right must move the thumb right.
    setInvertedControls(false);
    setValue(0);
    setTracking(true);
    connect(this, &QAbstractSlider::actionTriggered, this, &ScrollBarControl::onQtAction);
}

void ScrollBarControl::setScrollRange(int min, int max) {
    min = std::clamp(min, kMin16, kMax16);
    max = std::clamp(max, kMin16, kMax16);
    const QSignalBlocker block(this);
    setRange(min, max);
}

void ScrollBarControl::setPosition(int pos) {
    const QSignalBlocker block(this);
    setValue(std::clamp(pos, minimum(), maximum()));
}

void ScrollBarControl::moveFor(ScrollAction action, int thumb) {
    const long pos = value();
    long next = pos;
    switch (action) {
        case ScrollAction::LineLeft:
            next = pos - m_lineStep;
            break;
        case ScrollAction::LineRight:
            next = pos + m_lineStep;
            break;
        case ScrollAction::PageLeft:
            next = pos - m_pageStep;
            break;
        case ScrollAction::PageRight:
            next = pos + m_pageStep;
            break;
        case ScrollAction::ThumbPosition:
        case ScrollAction::ThumbTrack:
            next = thumb;
            break;
        case ScrollAction::LeftEnd:
            next = minimum();
            break;
        case ScrollAction::RightEnd:
            next = maximum();
            break;
        case ScrollAction::EndScroll:
            return;
    }
    next = std::clamp<long>(next, minimum(), maximum());
    const QSignalBlocker block(this);
    setSliderPosition(int(next));
    setValue(int(next));
}

void ScrollBarControl::perform(ScrollAction action, int thumb) {
    moveFor(action, thumb);
    emit scrolled(action, value());
}

// Qt calls this after it moved the slider position by its own steps but before it
// commits the value; the value is still the old position, so the move is redone here
// with this bar's steps.
void ScrollBarControl::onQtAction(int qtAction) {
    ScrollAction action;
    switch (qtAction) {
        case SliderSingleStepSub:
            action = ScrollAction::LineLeft;
            break;
        case SliderSingleStepAdd:
            action = ScrollAction::LineRight;
            break;
        case SliderPageStepSub:
            action = ScrollAction::PageLeft;
            break;
        case SliderPageStepAdd:
            action = ScrollAction::PageRight;
            break;
        case SliderToMinimum:
            action = ScrollAction::LeftEnd;
            break;
        case SliderToMaximum:
            action = ScrollAction::RightEnd;
            break;
        case SliderMove:
            action = isSliderDown() ? ScrollAction::ThumbTrack : ScrollAction::ThumbPosition;
            break;
        default:
            return;
    }
    perform(action, sliderPosition());
    if (!m_inGesture) emit scrolled(ScrollAction::EndScroll, value());
}

void ScrollBarControl::mousePressEvent(QMouseEvent* e) {
    m_inGesture = true;
    QScrollBar::mousePressEvent(e);
}

void ScrollBarControl::mouseReleaseEvent(QMouseEvent* e) {
    const bool thumb = isSliderDown();
    QScrollBar::mouseReleaseEvent(e);
    if (!m_inGesture) return;
    m_inGesture = false;
    if (thumb) emit scrolled(ScrollAction::ThumbPosition, value());
    emit scrolled(ScrollAction::EndScroll, value());
}

void ScrollBarControl::wheelEvent(QWheelEvent* e) {
    // One line step per notch (120 units of angle); a fine-grained wheel adds up to notches.
    const QPoint a = e->angleDelta();
    m_wheelAngle += a.y() != 0 ? a.y() : a.x();
    bool moved = false;
    while (m_wheelAngle >= 120 || m_wheelAngle <= -120) {
        const bool away = m_wheelAngle > 0;  // away from the user: towards the left end
        m_wheelAngle += away ? -120 : 120;
        perform(away ? ScrollAction::LineLeft : ScrollAction::LineRight);
        moved = true;
    }
    if (moved) emit scrolled(ScrollAction::EndScroll, value());
    e->accept();
}

void ScrollBarControl::paintEvent(QPaintEvent* e) {
    QScrollBar::paintEvent(e);
    if (!hasFocus()) return;
    // The style draws no focus mark on a scroll bar: a frame shows where the keys go.
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

}  // namespace zarvel
