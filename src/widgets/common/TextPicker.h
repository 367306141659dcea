#pragma once

#include "widgets/common/ITextPicker.h"

#include <QFont>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;

// The categorised phrase list of the sample dialogs: the categories on the left
// under the prompt, the phrases of the chosen category on the right under its
// name. A selection may span categories; it is given in category order, the
// phrases of a multiple selection one per line. The category last shown is
// remembered in the settings under the state name.
class TextPicker : public QWidget, public ITextPicker {
    Q_OBJECT

public:
    explicit TextPicker(QWidget* parent = nullptr);
    ~TextPicker() override;

    void setFirstFont(const QString& name, double size) override;
    void setSecondFont(const QString& name, double size) override;
    void setFirstColor(qint32 rgb) override;
    void setSecondColor(qint32 rgb) override;
    void setLoadingMessage(const QString& text) override;
    void setPrompt(const QString& text) override;

    void addCategory(const QString& category) override;
    void addItem(const QString& item, const QString& category) override;
    void beginLoading() override;
    void endLoading() override;
    void afterCareerLoad() override;
    void afterPersonalLoad() override;

    // The value name of the remembered category ("" remembers nothing).
    QString StateName() const { return m_stateName; }
    void setStateName(const QString& name) { m_stateName = name; }
    void storeState();

    bool AllowMultiSelect() const { return m_multiSelect; }
    void setAllowMultiSelect(bool value);
    QString Selection() const;
    QString Tag() const { return m_tag; }
    void setTag(const QString& value) { m_tag = value; }

    QStringList Categories() const { return m_categories; }
    QStringList Items(const QString& category) const { return m_items.value(category); }
    QString CurrentCategory() const { return m_current; }
    // Shows the category's phrases ("" or an unknown name shows none).
    void showCategory(const QString& category);
    // Selects or clears one phrase of a category, as a click with CONTROL would.
    void selectItem(const QString& category, int row, bool selected = true);

signals:
    void OnItemClick(const QString& item);
    // A phrase was double-clicked: it is the choice.
    void OnItemChosen(const QString& item);
    // Enter in the phrase list: the selection is the choice.
    void OnSelectionConfirmed();
    void OnError(const QString& description);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLook();
    void fillItems();
    void keepSelection();
    void restoreState();

    QLabel* m_lblPrompt = nullptr;
    QListWidget* m_lstCategories = nullptr;
    QLabel* m_lblHeading = nullptr;
    QListWidget* m_lstItems = nullptr;

    QStringList m_categories;
    QHash<QString, QStringList> m_items;
    QHash<QString, QSet<int>> m_selected;
    QString m_current;
    QString m_loadingMessage;
    QString m_stateName;
    QString m_tag;
    QFont m_firstFont;
    QFont m_secondFont;
    qint32 m_firstColor = 0x8D24A8;
    qint32 m_secondColor = 0xE4CBEA;
    bool m_multiSelect = false;
    bool m_filling = false;
};
