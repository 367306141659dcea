#pragma once

#include "model/careerdata/IPersonalInfoPicker.h"
#include "model/careerdata/ISelectionTree.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class CIsisPointers;
class CMap;
class CPersonalInfo;
class CStateMachine;
class QLabel;
class QLineEdit;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The career-log selection tree of the new-dispatch wizard: the edition fills
// it and ticks its defaults; the picker keeps the tick rules while the user
// clicks (a section ticks its leaves with content, exactly one profile), shows
// the text of the node in focus and copies the ticked entries to the working
// shelf of the career log.
class CVPersonalInfoPicker : public QObject, public ISelectionTree, public IPersonalInfoPicker {
    Q_OBJECT
public:
    CVPersonalInfoPicker();
    ~CVPersonalInfoPicker() override;

    // Builds and fills the tree. rGraphicContents stands in front instead of
    // the text pane for a picture entry.
    void Create(QTreeWidget* rTreeView, QLineEdit* rTitle, QTextEdit* rContents, QLabel* rGraphicContents,
                CPersonalInfo* rCareerLog);
    // Rebuilds shelf 1 from the ticked occurrences and makes a new selection.
    // Phones go with their number: one typed into the kind box becomes the
    // number, one without any number stays behind.
    void CommitToShelf();
    // Shelf 1 of the career log rebuilt from a selection, as CommitToShelf makes it
    // (a dispatch's stored selection makes its documents again).
    static void selectionToShelf(CPersonalInfo& careerLog, const CIsisPointers& selection);
    // A stored phone occurrence as the documents get it (empty: nothing to show).
    static QString numberedPhone(const QString& occurrence);

    void checkNode(const QString& sKey, bool fUncheck) override;
    // Ticks a leaf whose field holds text, or clears it; its new state (True after a clear).
    bool checkLeaf(QTreeWidgetItem* rNode, bool fUncheck);
    void checkFirstChildren(const QString& sKey, int lNumChildren) override;
    int getJobSearchSituation() override;

    std::shared_ptr<CIsisPointers> SelectedPointers() const { return m_selectedPointers; }

    bool addNode(const Node& node) override;

    // The node of a key (none for an unknown key), and a node's entry.
    QTreeWidgetItem* nodeOf(const QString& key) const;
    static int fieldTagOf(const QTreeWidgetItem* item);
    static int occurrenceOf(const QTreeWidgetItem* item);
    static QString keyOf(const QTreeWidgetItem* item);
    static bool isTicked(const QTreeWidgetItem* item);

signals:
    // Any click in the tree.
    void treeClicked();

private:
    void m_rDFA_SetState(qint32 state);
    bool checkSubtree(QTreeWidgetItem* node, bool fUncheck);
    // Every node with children shows its children's state: all ticked, some
    // (partly ticked) or none.
    void refreshGroups();
    void enforceSingleProfile(QTreeWidgetItem* leaf);
    void onItemChanged(QTreeWidgetItem* item);
    void onItemClicked(QTreeWidgetItem* item);
    void showNode(QTreeWidgetItem* item);
    void showTitle(const QString& text);
    void setTicked(QTreeWidgetItem* item, bool ticked);
    QString contentOf(const QTreeWidgetItem* item);
    QIcon imageOf(const QString& key) const;

    QPointer<QTreeWidget> m_tree;
    QPointer<QLineEdit> m_title;
    QPointer<QTextEdit> m_contents;
    QPointer<QLabel> m_graphicContents;
    CPersonalInfo* m_careerLog = nullptr;
    std::shared_ptr<CMap> m_leafFormats, m_contentFormats, m_nodeFormats;
    std::unique_ptr<CStateMachine> m_rDFA;
    std::shared_ptr<CIsisPointers> m_selectedPointers;
    QHash<QString, QTreeWidgetItem*> m_byKey;
    std::vector<QTreeWidgetItem*> m_inOrder;
    QHash<QString, QString> m_expandedImages;
    bool m_updating = false;
};
