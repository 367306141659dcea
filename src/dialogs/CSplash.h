#pragma once

#include "controls/CAlphaBlendForm.h"
#include "controls/CVisualStylesEnabler.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <future>
#include <memory>

class QLabel;
class QTimer;

// The start-up window: the product picture with the version, the legal notice and the
// copyright notice, fading in while the program starts.
class CSplash : public QWidget {
    Q_OBJECT

public:
    explicit CSplash(QWidget* parent = nullptr);
    ~CSplash() override;

    // Prepares the window and shows it, see-through at first.
    void Load();
    // Drops the fading and stops the timer, then hides the window.
    void Unload();
    // One step of the fade-in (every 40 ms while the timer runs).
    void Timer1_Timer();

    int Transparency() const;
    bool fading() const;
    QTimer* Timer1() const { return m_timer1; }
    QLabel* lblVersion() const { return m_lblVersion; }
    QLabel* lblWarning() const { return m_lblWarning; }
    QLabel* lblCopyright() const { return m_lblCopyright; }

    // The picture's size in twips at the picture's own dots per inch.
    static QSize pictureTwips(const QImage& picture);
    // "Versión  4.1 rev. 0": strings 8452 and 8453 around the program's version.
    static QString versionText();

protected:
    struct LabelDesign {
        QRect twips;
        QColor color;
        QFont font;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
        bool wordWrap = false;
    };
    struct Design {
        QString name;
        LabelDesign copyright;
        LabelDesign warning;
        LabelDesign version;
        int step = 40;
        int lastStepBelow = 216;
        bool timerFromStart = false;
        bool repaintAfterShow = true;
        bool yieldOnUnload = false;
    };
    CSplash(const Design& design, QWidget* parent);

    void paintEvent(QPaintEvent* event) override;

private:
    static Design splashDesign();
    void placeLabel(QLabel* label, const LabelDesign& design);

    CVisualStylesEnabler m_visualStyles;
    Design m_design;
    QImage m_picture;
    // The picture, decoding on another thread from construction until Load takes it.
    std::future<QImage> m_pictureDecoding;
    QTimer* m_timer1 = nullptr;
    QLabel* m_lblCopyright = nullptr;
    QLabel* m_lblWarning = nullptr;
    QLabel* m_lblVersion = nullptr;
    std::unique_ptr<CAlphaBlendForm> m_blend;
};
