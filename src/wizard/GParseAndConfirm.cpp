/*
 * Splits typed text with a parser, lets the user correct the parts when needed, and stores them in
 * fixed subfields. Both functions run in the same order: trim and parse, open the details window
 * if the parser finds the result weird or the caller forces it, then write. The writes come last,
 * so an exception in parsing or in the window leaves the field as it was.
 */
#include "wizard/GParseAndConfirm.h"

#include "model/careerdata/CAddressParser.h"
#include "model/careerdata/CNameParser.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "core/CString.h"
#include "core/ErrorGuard.h"
#include "wizard/CAddressDetails.h"
#include "wizard/CNameDetails.h"

#include <QStringList>

namespace GParseAndConfirm {

void name(const QString& typed, CString& field, bool forceWindow, QWidget* owner, NameRulesSource rules)
{
    guarded("GParseAndConfirm", "parseName", [&] {
        CNameParser parser(rules);
        parser.Parse(typed.trimmed());
        QStringList parts{parser.Treatment(), parser.Forename(), parser.Surname(), parser.SUFFIX()};
        if (forceWindow || parser.IsWeird()) {
            // The lists are needed only by the window, so they are fetched only here. The caller's
            // source goes first; if it is missing or yields null, the current version's rules
            // serve, and without those the window gets empty values.
            std::shared_ptr<INameRules> lists = rules ? rules() : nullptr;
            if (!lists)
                if (const auto version = GVersion::Current())
                    lists = version->NameRules();
            CNameDetails window(owner);
            window.Create(parts[0], parts[1], parts[2], parts[3], lists ? lists->Treatments() : QVariant(),
                          lists ? lists->Suffixes() : QVariant());
            // A separate list, so a window closed without acceptance cannot disturb the parsed
            // parts. An accepted answer must hold four entries in the same order, as they are read
            // by index below.
            QStringList answer;
            if (window.getName(answer) == 1)
                parts = answer;
        }
        field.setSubField(QStringLiteral("d"), parts[0]);
        field.setSubField(QStringLiteral("n"), parts[1]);
        field.setSubField(QStringLiteral("a"), parts[2]);
        field.setSubField(QStringLiteral("s"), parts[3]);
    });
}

void address(const QString& typed, CString& field, bool forceWindow, QWidget* owner, AddressRulesSource rules)
{
    guarded("GParseAndConfirm", "parseAddress", [&] {
        CAddressParser parser(rules);
        parser.Parse(typed.trimmed());
        QString street = parser.Street(), zip = parser.ZIP_Code(), city = parser.City(), state = parser.State(),
                country = parser.Country();
        if (forceWindow || parser.IsWeird()) {
            CAddressDetails window(owner);
            // The window gets the variables themselves and no result is checked here; whatever
            // they hold afterwards is stored.
            window.GetAddressDetails(street, zip, city, state, country);
        }
        field.setSubField(QStringLiteral("s"), street);
        field.setSubField(QStringLiteral("z"), zip);
        field.setSubField(QStringLiteral("v"), city);
        field.setSubField(QStringLiteral("p"), state);
        field.setSubField(QStringLiteral("c"), country);
    });
}

} // namespace GParseAndConfirm
