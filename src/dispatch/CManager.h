#pragma once

#include <QDialog>
#include <memory>

class CSet;
class CVSizeLimitedTextBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The window that lists the dispatches stored in the older form and lets the
// user pick one to open or delete, or type a new name to save under. Each
// dialog answers 1 when confirmed (the name then holds the choice), 2 when
// cancelled and 0 after a failure.
class CManager : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Open, SaveAs, Delete };

    explicit CManager(QWidget* parent = nullptr);
    ~CManager() override;

    void Create(bool fHasDispatch, const QString& sCurrentDispatchName);
    int OpenDispatch(QString& sName);
    int saveAs(QString& sName);
    int DeleteDispatch(QString& sName);

    // For tests and callers that drive the window.
    QListWidget* list() const { return m_list; }
    QLineEdit* nameBox() const { return m_name; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    int nameLimit() const;

private:
    int runDialog(Mode mode, QString& sName);
    void loadListView();
    void removeCurrent();
    QString selectedText() const;
    bool isFileNameOK(const QString& name);
    bool reportIfExists(const QString& name);
    void onOk();
    void onItemClicked(QListWidgetItem* item);
    void onItemDoubleClicked(QListWidgetItem* item);
    void onSizeExceed(const QString& offending);
    void confirm();

    QListWidget* m_list = nullptr;
    QLabel* m_label = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    std::unique_ptr<CVSizeLimitedTextBox> m_limiter;
    std::shared_ptr<CSet> m_names;
    bool m_hasDispatch = false;
    QString m_current;
    Mode m_mode = Mode::Open;
    bool m_confirmed = false;
};
