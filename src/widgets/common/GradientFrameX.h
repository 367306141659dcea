#pragma once

#include <QColor>
#include <QWidget>

// The soft gradient background that message boxes, small dialogs and wizard helper
// windows put their controls on. It reports its own failures through OnError.
class GradientFrameX : public QWidget {
    Q_OBJECT

public:
    explicit GradientFrameX(QWidget* parent = nullptr);

    // The colours at the top and at the bottom of the frame.
    QColor StartColor() const { return m_start; }
    void setStartColor(const QColor& value);
    QColor EndColor() const { return m_end; }
    void setEndColor(const QColor& value);

signals:
    void OnError(const QString& description);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_start;
    QColor m_end;
};
