#pragma once

#include "printing/CDrawSurface.h"
#include "printing/IAddressList.h"

#include <QImage>
#include <QStringList>
#include <algorithm>
#include <vector>

// A printer with round numbers: one pixel a twip, Letter paper, the unprintable
// left and top border given in twips (the right and bottom ones alike). A line
// is 20 twips per point high and every character 10 twips per point wide, so a
// text's height follows its font size exactly. It keeps what was printed where,
// in twips from the paper's edge, and the pages begun.
class LabelSurface : public CDrawSurface {
public:
    struct Printed {
        QString text;
        double x;
        double y;
        double size;
        bool bold;
        int page;
    };

    explicit LabelSurface(double borderX = 0, double borderY = 0) : m_borderX(borderX), m_borderY(borderY) {}

    std::vector<Printed> printed;
    int pageBreaks = 0;

    bool isPrinter() const override { return true; }
    double textWidth(const QString& text) const override
    {
        qsizetype widest = 0;
        for (const QString& line : text.split(QLatin1Char('\r')))
            widest = std::max(widest, line.size());
        return toUnitX(double(widest) * 10 * font().pointSizeF());
    }
    double textHeight(const QString& text) const override
    {
        return toUnitY(double(text.count(QLatin1Char('\r')) + 1) * 20 * font().pointSizeF());
    }
    void print(const QString& text, bool lineBreak) override
    {
        const double x = scaleX(currentX(), scaleMode(), Twips) + m_borderX;
        const double y = scaleY(currentY(), scaleMode(), Twips) + m_borderY;
        if (!text.isEmpty())
            printed.push_back({text, x, y, font().pointSizeF(), font().bold(), pageBreaks + 1});
        if (lineBreak)
            setCurrentY(currentY() + textHeight(QString()));
    }
    void cls() override {}
    void newPage() override { ++pageBreaks; }
    void endDoc() override {}
    void killDoc() override {}
    QPainter* painter() override { return nullptr; }
    double physicalOffsetX() const override { return m_borderX; }
    double physicalOffsetY() const override { return m_borderY; }

protected:
    double dpiX() const override { return 1440; }
    double dpiY() const override { return 1440; }
    double areaWidth() const override { return 12240 - 2 * m_borderX; }
    double areaHeight() const override { return 15840 - 2 * m_borderY; }
    QPaintDevice* metricsDevice() const override { return const_cast<QImage*>(&m_image); }

private:
    double toUnitX(double twips) const { return scaleX(twips, Twips, scaleMode()); }
    double toUnitY(double twips) const { return scaleY(twips, Twips, scaleMode()); }

    double m_borderX;
    double m_borderY;
    QImage m_image{8, 8, QImage::Format_RGB32};
};

// Recipients from a list of (name, address) pairs.
class ListOfAddresses : public IAddressList {
public:
    explicit ListOfAddresses(std::vector<std::pair<QString, QString>> entries) : m_entries(std::move(entries)) {}
    static std::shared_ptr<ListOfAddresses> numbered(int count)
    {
        std::vector<std::pair<QString, QString>> entries;
        for (int i = 1; i <= count; ++i)
            entries.push_back({QStringLiteral("Empresa %1").arg(i), QStringLiteral("Calle %1\rMadrid").arg(i)});
        return std::make_shared<ListOfAddresses>(std::move(entries));
    }
    bool More() override { return m_at < m_entries.size(); }
    void NextOne() override { ++m_at; }
    QString CompanyName() override { return More() ? m_entries[m_at].first : QString(); }
    QString CompanyAddress() override { return More() ? m_entries[m_at].second : QString(); }

private:
    std::vector<std::pair<QString, QString>> m_entries;
    size_t m_at = 0;
};
