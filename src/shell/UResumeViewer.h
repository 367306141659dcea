#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The list of the user's résumés with a preview: each folder of the dispatches folder is
// one résumé, listed by the age of its last change; the selected one is previewed at the
// zoom set. A résumé is opened for editing or deleted from here; a deletion is confirmed,
// then offered to the host (which may cancel it), and only then its folder is removed.
class UResumeViewer : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString search;
        QString showFound;
        QString lastModified;
        QString thisWeek;
        QString lastWeek;
        QString older;
        QString deleteQuestion;
        QString deleteTip;
        QString editTip;
        QString editCaption;
        QString deleteCaption;
        QString messageCaption;
    };

    explicit UResumeViewer(QWidget* parent = nullptr);

    void setTexts(const Texts& texts);
    // The list's selection colour and the preview's edge colour.
    void setColors(qint32 selection, qint32 edge);
    // Whether the preview shows, the list's frame width, its width in pixels and the indent of
    // the résumés under their age group.
    void setLook(bool showPreview, int frameWidth, int listWidth, int indent);
    // Percent of the page's real size.
    void setZoom(int percent);
    int Zoom() const { return m_zoom; }

    // Lists the folders of that folder (hidden ones left out).
    void load(const QString& folder);
    QString Folder() const { return m_folder; }
    QStringList resumeNames() const;
    // The age group a résumé changed at that moment falls in, seen from now.
    static int ageGroup(const QDateTime& modified, const QDateTime& now);

    void select(const QString& name);
    QString selectedName() const;
    // Asks the delete question, then the host; removes the folder when both agree.
    bool deleteResume(const QString& name);
    void editResume(const QString& name);

signals:
    void OnClick();
    void OnDblClick();
    void OnBeforeLoad();
    void OnAfterLoad();
    void OnResumeClick(const QString& name);
    void OnResumeEdit(const QString& name, const QString& path);
    void OnResumeDblClick(const QString& name, const QString& path);
    void OnResumeDeleteQuery(bool& Cancel, const QString& name);
    void OnResumeDelete(const QString& name, const QString& path);
    void OnListViewMouseEnter();
    void OnListViewMouseLeave();
    void OnError(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyFilter();
    void updateCommands();
    // The résumés the list shows, in its order.
    QList<QTreeWidgetItem*> shownResumes() const;
    void showPreview();
    void layoutViewer();
    QString pathOf(const QString& name) const;
    QString nameOf(const QTreeWidgetItem* item) const;

    QLineEdit* m_search;
    QCheckBox* m_showFound;
    QToolButton* m_edit;
    QToolButton* m_delete;
    QTreeWidget* m_list;
    QScrollArea* m_previewArea;
    QLabel* m_preview;
    Texts m_texts;
    QString m_folder;
    int m_zoom = 60;
    bool m_showPreviewPane = true;
    int m_listWidth = 300;
};
