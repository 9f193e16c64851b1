// The Curves window's edge and line finder: an energy, a window and elements typed, the
// edges and lines near it listed as zarvel-calc --near lists them.
#pragma once

#include <QDialog>
#include <vector>

#include "curves/linefinder.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zarvel {

class LineFinderDialog : public QDialog {
    Q_OBJECT
  public:
    explicit LineFinderDialog(QWidget* parent = nullptr);

    /// Searches what the fields say; a refusal goes to the message line and empties the table.
    void find();
    /// The rows on show, in the table's order.
    const std::vector<FinderRow>& rows() const { return m_rows; }

    QLineEdit* energyField() const { return m_energy; }
    QLineEdit* withinField() const { return m_within; }
    QLineEdit* elementsField() const { return m_elements; }
    QPushButton* findButton() const { return m_find; }
    QTableWidget* table() const { return m_table; }
    QString messageText() const;

  signals:
    /// A row was activated (double click or Enter): show it.
    void rowActivated(const FinderRow& row);

  private:
    QLineEdit* m_energy;
    QLineEdit* m_within;
    QLineEdit* m_elements;
    QPushButton* m_find;
    QTableWidget* m_table;
    QLabel* m_message;
    std::vector<FinderRow> m_rows;
};

}  // namespace zarvel
