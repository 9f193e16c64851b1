// The legend of a Curves chart as a widget of its own: its entries wrap into rows.
#pragma once

#include <QBrush>
#include <QPen>
#include <QWidget>
#include <vector>

class QChart;

namespace zarvel {

/// Shows every named series on show of `chart` (whose own legend it hides) as swatch and
/// name, left to right, wrapping into as many rows as the width needs, so that every name
/// stays whole however many curves, scans and marks there are. Its height follows its width.
class LegendView : public QWidget {
    Q_OBJECT
  public:
    explicit LegendView(QChart* chart, QWidget* parent = nullptr);

    /// Reads the chart's series again; call after they, their names or visibility changed.
    void refresh();

    struct Entry {
        QString text;
        QPen pen;        ///< a line's pen; a marker's border
        QBrush brush;    ///< a marker's fill; none for a line
        int shape = -1;  ///< a scatter marker's QScatterSeries::MarkerShape, −1 for a line
        QRect rect;      ///< swatch and text, in this widget at its width now
    };
    const std::vector<Entry>& entries() const { return m_entries; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    /// Places the entries' rectangles in rows of `width`; the height they take.
    int layOut(int width, std::vector<QRect>* rects) const;
    int entryWidth(const Entry& e) const;

    QChart* m_chart;
    std::vector<Entry> m_entries;
};

}  // namespace zarvel
