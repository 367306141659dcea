#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class CMap;
class TxTextControl;

// Fills the text fields of a template document (the word processor's native
// format) with texts: a map from field id to text gives the template with each
// of those fields' text replaced. A hidden window holding its own control.
class CTextMerger : public QWidget {
    Q_OBJECT
public:
    explicit CTextMerger(QWidget* parent = nullptr);
    ~CTextMerger() override;

    void setTemplateText(const QString& aTxText);
    // Kept as given (not copied).
    void setSubstitutions(const std::shared_ptr<CMap>& aSubstitution);
    // Merged on the first call after a change, then kept.
    QString MergedText();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadNewTemplate(const QString& text);
    QString merge();

    TxTextControl* m_control = nullptr;
    std::shared_ptr<CMap> m_substitutions;
    QString m_merged;
};
