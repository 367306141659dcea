#pragma once

#include "core/CStack.h"

#include <QString>

class IRichLabel;
class QPainter;

// The text style in force while a caption is parsed and, frozen by copy, the style of one
// text run. Bold, italic, underline, face name, size and colour each live on a stack:
// reading gives the top, setting pushes, popping an empty stack does nothing, and an empty
// stack reads as false, "" or 0. Colours are RGB values; BulletIndent is in pixels.
class CTextStyle {
public:
    bool AfterList() const { return m_afterList; }
    void setAfterList(bool value) { m_afterList = value; }
    bool InBullet() const { return m_inBullet; }
    // Leaving a bullet also ends its first run.
    void setInBullet(bool value);
    bool FirstInBullet() const { return m_firstInBullet; }
    void setFirstInBullet(bool value) { m_firstInBullet = value; }
    bool InList() const { return m_inList; }
    void setInList(bool value) { m_inList = value; }
    qint32 BulletIndent() const { return m_bulletIndent; }
    void setBulletIndent(qint32 value) { m_bulletIndent = value; }
    qint32 BulletColor() const { return m_bulletColor; }
    void setBulletColor(qint32 value) { m_bulletColor = value; }
    QString HRef() const { return m_href; }
    void setHRef(const QString& value) { m_href = value; }

    // Pushes the label's base values: its foreground colour and its font.
    void readFromUserControl(const IRichLabel& rControl);
    // A new style with the flags and, as the only entry of each stack, the current value.
    CTextStyle copy() const;

    void popBold();
    void popColor();
    void popName();
    void popItalic();
    void popUnderline();
    void popSize();

    QString Name() const;
    void setName(const QString& value);
    qint32 Color() const;
    void setColor(qint32 value);
    bool Bold() const;
    void setBold(bool value);
    bool Underline() const;
    void setUnderline(bool value);
    bool Italic() const;
    void setItalic(bool value);
    float Size() const;
    void setSize(float value);

    // A link run: underlined, in the link colour.
    void setUrl(qint32 urlColor);
    // Pops the link's underline and colour; HRef keeps its text.
    void unsetUrl();
    bool InUrl() const { return m_inUrl; }

    // Draws (or only measures) the bullet of an item at (x, y) in a font of nFontSize
    // points; returns where the item's text starts.
    int printBullet(QPainter* hDC, float nFontSize, int x, int y, bool fCalculateOnly) const;

private:
    CStack m_bold;
    CStack m_italic;
    CStack m_underline;
    CStack m_name;
    CStack m_size;
    CStack m_color;
    bool m_inUrl = false;
    QString m_href;
    bool m_inList = false;
    bool m_inBullet = false;
    bool m_firstInBullet = false;
    qint32 m_bulletIndent = 0;
    qint32 m_bulletColor = 0;
    bool m_afterList = false;
};
