#pragma once

#include <QListWidget>

// A list of texts that may run over several lines and carry simple HTML
// markup; every entry is drawn whole, wrapped to the list's width.
class MultiListBox : public QListWidget {
    Q_OBJECT

public:
    explicit MultiListBox(QWidget* parent = nullptr);

    void addLine(const QString& text);

signals:
    // The entry's text as it was added, markup included.
    void OnItemClick(const QString& text);
    void OnItemDoubleClick(const QString& text);
    void OnError(const QString& description);
};
