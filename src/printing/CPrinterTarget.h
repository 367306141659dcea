#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class IDrawDevice;

// The drawing target that layout code writes text and rules through, on the
// printer or on a picture. Its positions are measured from the paper's edge: on
// the printer it adds the unprintable margins that the printer's own positions
// leave out. Text is written with its base line at the given position; a CR in
// a text starts a new line at the same left.
class CPrinterTarget {
public:
    // The device is not owned; it must outlive the target or be replaced first.
    void setDevice(IDrawDevice* device);
    IDrawDevice* Device() const { return m_device; }

    double CurrentX() const;
    void setCurrentX(double value);
    double CurrentY() const;
    void setCurrentY(double value);
    // A scale-mode code (1 twips); 0 until set.
    int ScaleMode() const { return m_scaleMode; }
    void setScaleMode(int mode);

    QFont Font() const;
    void setFont(const QFont& font);
    void setFontName(const QString& name);
    void setFontSize(double points);
    void setFontBold(bool bold);

    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;
    // The drawing area's height.
    double Height() const;
    // Colours and clearing reach a picture only.
    void setForeColor(const QColor& color);
    void setBackColor(const QColor& color);
    void Cls();
    // A bar a quarter unit high under the current line's top, from x, w wide.
    void LineX(double x, double w);
    void NewPage();
    void EndDoc();
    void ClearLine();

    void Output(const QString& text, std::optional<double> v = {}, std::optional<double> h = {});
    void Center(const QString& text, double hPos, double width);
    void RightJust(const QString& text, std::optional<double> v = {}, std::optional<double> h = {});
    // Greedy wrap at blanks: CRs go in so that no line is wider than w (a line
    // always keeps its first character).
    QString Wrap(const QString& text, double w) const;
    void newLine();

    // The unprintable margins in the target's unit.
    double OffsetX() const { return m_offsetX; }
    double OffsetY() const { return m_offsetY; }
    // "S" saves the position, "R" restores it.
    void LS_Position(const QString& action);
    // A text of dashes only is lengthened with dashes until it is as wide as width.
    QString LS_FixDashField(const QString& text, double width) const;

private:
    void LS_CalcMargins();

    IDrawDevice* m_device = nullptr;
    int m_scaleMode = 0;
    double m_offsetX = 0;
    double m_offsetY = 0;
    double m_savedX = 0;
    double m_savedY = 0;
};
