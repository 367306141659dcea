#pragma once

#include <QFont>
#include <QWidget>

// The symbol picker's grid: codes 32 to 255 in 32 columns and 7 rows, drawn in
// one font, with a border around the marked cell. Cell sizes come from the
// widget's inner size each time they are needed.
class CSymbolGrid : public QWidget {
    Q_OBJECT
public:
    explicit CSymbolGrid(QWidget* parent = nullptr);

    void setGridFont(const QString& family);
    QString gridFont() const { return m_font.family(); }
    int cellWidth() const;
    int cellHeight() const;
    // The code under a point; -1 in the strip that whole cell sizes leave over.
    int getCodeFromPos(const QPoint& position) const;
    // The border goes to the code's cell; a code without a cell hides it.
    void moveBorder(int code);
    int marked() const { return m_marked; }
    QRect cellRect(int code) const;

signals:
    void cellPressed(int code);
    void cellDoubleClicked(int code);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool IsInsidePicture(const QPoint& position) const;

    QFont m_font;
    int m_marked = -1;
};
