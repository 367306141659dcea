#pragma once

#include "printing/CLabel.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

// The catalogue of label sheets over its own ISIS master file, one record per
// sheet. A sheet's id is its position from 1, which is its record number.
class CLabels : public QObject {
    Q_OBJECT
public:
    // How a new sheet is asked for: 1 when the user accepted and the sheet was filled.
    using NewLabelDialog = std::function<int(CLabel&)>;

    CLabels() = default;
    ~CLabels() override;
    CLabels(const CLabels&) = delete;
    CLabels& operator=(const CLabels&) = delete;

    // Opens (or creates) the database at sPath in the ISIS application, adds the
    // stock sheets it does not hold yet and loads every sheet.
    void Create(int hApp, const QString& sPath);
    qint32 Count() const { return qint32(m_labels.size()); }
    // A list or combo box gets one item per sheet: name and printer type.
    void FillListBox(QWidget* rList) const;
    // Asks for a new sheet, stores it, makes it current and tells the listeners.
    bool NewLabel();
    // The sheet at the current index; none when no sheet stands there.
    std::shared_ptr<CLabel> Current() const;
    // The sheet with the id; none outside the catalogue.
    std::shared_ptr<CLabel> Item(qint32 id) const;
    qint32 CurrentIndex() const { return m_current; }
    // An id outside the catalogue is refused (the current sheet stays).
    void SetCurrentLabel(qint32 id);
    // A list item's text for the sheet.
    static QString ListText(const CLabel& label);
    // The ready-made sheets: the common A4 address-label sheets and one US Letter
    // sheet, those of the paper given (GPaperSize's code) first.
    static std::vector<CLabel> StockSheets(qint32 paperFirst);

    // The new-sheet dialog by default; tests answer instead.
    static void setNewLabelDialog(NewLabelDialog dialog);

signals:
    void OnCreateNewUserLabel(CLabels* rSender);

private:
    void load();
    void addMissingStockSheets();

    int m_space = 0;
    std::vector<std::shared_ptr<CLabel>> m_labels;
    qint32 m_current = 0;
};
