#pragma once

#include "core/IBooleanFunctor.h"
#include "core/ISingleFunctor.h"

#include <QString>
#include <memory>

class CPrinterTarget;

// Whether a font size sets a recipient's name (bold) over its address, both
// wrapped to the box width, to between 80 and 90 per cent of the box height.
class CIsFontSizeOk : public IBooleanFunctor {
public:
    void Create(CPrinterTarget* target, float height, float width, const QString& name, const QString& address,
                qint32 maxMeasurements);
    // New box and texts; the count of measurements starts again.
    void reInitialize(float height, float width, const QString& name, const QString& address,
                      qint32 maxMeasurements);

    bool Exec(const QVariant& ParamList) override;

    QString WrapedName() const { return m_wrapedName; }
    QString WrapedAddress() const { return m_wrapedAddress; }
    bool TooHigh() const { return m_tooHigh; }
    bool TooLow() const { return m_tooLow; }
    qint32 Measurements() const { return m_count; }

    // Wraps the texts at the size they are printed in and tells whether they keep
    // inside the box: no line wider than it, the text's top a quarter line under
    // its top edge and its last line over the bottom one. Counts no measurement.
    bool fitsAt(float size);

    // Wraps every CR-separated line of a text to the width.
    static QString wrapLines(const CPrinterTarget& target, const QString& text, double width);

private:
    // The texts wrapped at the size; their total height.
    double measure(float size);

    CPrinterTarget* m_target = nullptr;
    QString m_name;
    QString m_address;
    float m_height = 0;
    float m_width = 0;
    float m_upper = 0;
    float m_lower = 0;
    qint32 m_max = 0;
    qint32 m_count = 0;
    bool m_tooHigh = false;
    bool m_tooLow = false;
    bool m_wrapped = false;
    QString m_wrapedName;
    QString m_wrapedAddress;
};

// The next size to try: half a point down while the text is too high, else up.
class CChangeFontSize : public ISingleFunctor {
public:
    void Create(const std::shared_ptr<CIsFontSizeOk>& rPreviousResult) { m_fitter = rPreviousResult; }
    float Exec(const QVariant& ParamList) override;

private:
    std::shared_ptr<CIsFontSizeOk> m_fitter;
};

namespace GLabelFont {
// The size the texts are printed at: fitted from 11 points, rounded half to even.
float fit(const std::shared_ptr<CIsFontSizeOk>& fitter, const std::shared_ptr<CChangeFontSize>& stepper);
// Prints the fitter's wrapped name (bold) and address with the text's top at the box's top.
void printTexts(CPrinterTarget& target, const CIsFontSizeOk& fitter, double left, double top, float size);
} // namespace GLabelFont
