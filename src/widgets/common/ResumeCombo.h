#pragma once

#include <QComboBox>

// Lists the dispatches found in a folder (each a folder holding its own ini
// file) and reports the one the user picks by its name. The first line is a
// prompt that cannot be picked.
class ResumeCombo : public QComboBox {
    Q_OBJECT
public:
    explicit ResumeCombo(QWidget* parent = nullptr);

    void setHintText(const QString& text);
    void setPromptText(const QString& text);
    QString promptText() const { return m_prompt; }
    void setFolder(const QString& folder);
    QString folder() const { return m_folder; }
    // The dispatch that is open, shown in the box instead of the prompt ("" for none).
    void setCurrentName(const QString& name);
    QString currentName() const { return m_current; }
    // Reads the folder again.
    void refresh();
    // The dispatch names listed, in order.
    QStringList names() const;
    // The dispatch folders of a folder, sorted: each is listed whether it can be
    // read or not; one that cannot is marked, with why on its tip.
    static QStringList dispatchFolders(const QString& folder);

signals:
    void itemPicked(const QString& name);

protected:
    void showPopup() override;
    // On the closed box the arrows and letters only change the name shown; Return opens
    // it, as choosing it from the list does.
    void keyPressEvent(QKeyEvent* event) override;
    // Left without opening, the box names the open one again.
    void focusOutEvent(QFocusEvent* event) override;
    // The shown line is shortened with an ellipsis where the box is narrow.
    void paintEvent(QPaintEvent* event) override;

private:
    void onActivated(int index);

    QString m_folder;
    QString m_prompt;
    QString m_current;
    // A key moving the shown name: the box's own activation then opens nothing.
    bool m_browsing = false;
};
