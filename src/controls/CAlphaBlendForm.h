#pragma once

#include <QPointer>
class QWidget;

// Makes a window see-through: 0 invisible, 255 opaque. The splash windows fade in with it.
class CAlphaBlendForm {
public:
    // Binds the window and gives it the start value at once; Transparency keeps
    // its own value (0 at first) until it is written.
    void Create(QWidget* Target, int StartValue);
    int Transparency() const { return m_transparency; }
    void setTransparency(int value);

private:
    void apply(int value);

    QPointer<QWidget> m_target;
    bool m_supported = false;
    int m_transparency = 0;
};
