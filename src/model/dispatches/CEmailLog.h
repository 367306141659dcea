#pragma once

#include <QString>
#include <memory>

class IDateEx;

// One e-mail sent with a dispatch: the recipient's address and the day.
// Text form: "^r" + recipient + "^d" + "yyyymmdd".
class CEmailLog {
public:
    // A new entry holds today's date.
    CEmailLog();
    ~CEmailLog();

    // Keeps the date object itself, not a copy.
    void Create(const QString& Recipient, const std::shared_ptr<IDateEx>& When);
    QString Recipient() const { return m_recipient; }
    std::shared_ptr<IDateEx> When() const { return m_when; }

    QString IsisRepresentation() const;
    // The subfield "r" is the recipient; "d" the day when it has exactly 8
    // characters, else the entry keeps today's date.
    void LoadFromIsisRepresentation(const QString& IsisString);

private:
    QString m_recipient;
    std::shared_ptr<IDateEx> m_when;
};
