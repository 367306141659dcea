#include "platform/spell/SpellChecker.h"

#include "core/GSafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <hunspell/hunspell.hxx>
#include <mutex>

namespace {

// The lexicon names the program knows, by the language of their system dictionary.
struct LexiconName {
    const char* file;
    const char* language;
};
const LexiconName lexiconNames[] = {
    {"spellus.lex", "en_US"},
    {"spellesp.lex", "es_ES"},
};

const char* const systemDictionaryFolders[] = {
    "/usr/share/hunspell",
    "/usr/share/myspell",
    "/usr/share/myspell/dicts",
};

// Hunspell counts the users of tables it shares between its instances without a
// lock: instances are made and let go one at a time, whatever thread they live on.
std::mutex& lifetimeLock()
{
    static std::mutex lock;
    return lock;
}

bool bothExist(const QString& aff, const QString& dic)
{
    return QFileInfo(aff).isFile() && QFileInfo(dic).isFile();
}

} // namespace

SpellChecker::SpellChecker() = default;

SpellChecker::~SpellChecker()
{
    CloseDictionaries();
}

SpellChecker::Files SpellChecker::resolve(const QString& mainLexicon)
{
    QString path = mainLexicon;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(path);
    const QString base = info.path() + QLatin1Char('/') + info.completeBaseName();
    if (!info.fileName().isEmpty() && bothExist(base + QStringLiteral(".aff"), base + QStringLiteral(".dic")))
        return {base + QStringLiteral(".aff"), base + QStringLiteral(".dic")};

    const QString name = info.fileName().toLower();
    for (const auto& known : lexiconNames) {
        if (name != QLatin1String(known.file))
            continue;
        for (const char* folder : systemDictionaryFolders) {
            const QString stem = QString::fromLatin1(folder) + QLatin1Char('/') + QLatin1String(known.language);
            if (bothExist(stem + QStringLiteral(".aff"), stem + QStringLiteral(".dic")))
                return {stem + QStringLiteral(".aff"), stem + QStringLiteral(".dic")};
        }
    }
    return {};
}

QString SpellChecker::withoutAddresses(const QString& text)
{
    // An e-mail address; a web address with its scheme or "www."; a bare host name
    // ending in a common domain written in lower case, with or without a path
    // ("linkedin.com/in/ana"; "final.Es" is a missing blank, not an address).
    // Compiled when first made, so that no spelling pass pays for it.
    static const QRegularExpression addresses = [] {
        QRegularExpression expression(
            QStringLiteral(R"((?:mailto:)?[\w.%+'-]+@[\w-]+(?:\.[\w-]+)+)"
                           R"(|\b(?:https?|ftp)://[^\s<>"]+)"
                           R"(|\bwww\.[^\s<>"]+)"
                           R"(|\b[\w-]+(?:\.[\w-]+)*\.(?-i:com|es|org|net|info|eu|edu|gov|io|me|cat|gal|eus|biz|co|uk|de|fr|it|pt|mx|ar)\b(?:/[^\s<>"]*)?)"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        expression.optimize();
        return expression;
    }();
    QString masked = text;
    auto it = addresses.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString address = m.captured();
        // A sentence's full stop or closing mark after an address is not part of it.
        while (!address.isEmpty() && QStringLiteral(".,;:!?)]").contains(address.back()))
            address.chop(1);
        masked.replace(m.capturedStart(), address.size(), QString(address.size(), QLatin1Char(' ')));
    }
    return masked;
}

bool SpellChecker::lexiconAvailable(const QString& mainLexicon)
{
    return !resolve(mainLexicon).aff.isEmpty();
}

bool SpellChecker::OpenDictionaries(const QString& mainLexicon, const QString& userDictionary)
{
    CloseDictionaries();
    const Files files = resolve(mainLexicon);
    if (files.aff.isEmpty())
        return false;
    {
        const std::lock_guard<std::mutex> guard(lifetimeLock());
        m_speller = std::make_unique<Hunspell>(QFile::encodeName(files.aff).constData(),
                                               QFile::encodeName(files.dic).constData());
    }
    const QString encoding = QString::fromStdString(m_speller->get_dict_encoding()).toUpper();
    m_utf8 = encoding.isEmpty() || encoding == QLatin1String("UTF-8");
    m_userDictionary = userDictionary;

    QFile user(userDictionary);
    if (!userDictionary.isEmpty() && user.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QStringList words = QString::fromUtf8(user.readAll()).split(QLatin1Char('\n'));
        for (const QString& line : words) {
            const QString word = line.trimmed();
            if (!word.isEmpty())
                m_speller->add(encode(word));
        }
    }
    return true;
}

void SpellChecker::CloseDictionaries()
{
    if (m_speller) {
        const std::lock_guard<std::mutex> guard(lifetimeLock());
        m_speller.reset();
    }
    m_userDictionary.clear();
    m_suggestedWord.clear();
    m_suggestions.clear();
}

std::string SpellChecker::encode(const QString& text) const
{
    if (m_utf8)
        return text.toStdString();
    // The older system dictionaries are in Latin-1.
    return text.toLatin1().toStdString();
}

QString SpellChecker::decode(const std::string& text) const
{
    if (m_utf8)
        return QString::fromStdString(text);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

bool SpellChecker::CheckWord(const QString& word)
{
    if (!m_speller)
        return true;
    return m_speller->spell(encode(word));
}

QString SpellChecker::Suggestion(const QString& word, int index)
{
    if (!m_speller || index < 0)
        return {};
    // Callers walk the indexes of one word in turn: ask the lexicon once per word.
    if (word != m_suggestedWord || m_suggestions.isEmpty()) {
        m_suggestedWord = word;
        m_suggestions.clear();
        for (const std::string& s : m_speller->suggest(encode(word)))
            m_suggestions.append(decode(s));
    }
    return index < m_suggestions.size() ? m_suggestions.at(index) : QString();
}

bool SpellChecker::AddWord(const QString& word)
{
    const QString clean = word.trimmed();
    if (clean.isEmpty() || clean.contains(QLatin1Char('\n')))
        return false;
    if (m_speller)
        m_speller->add(encode(clean));
    m_suggestedWord.clear();
    if (m_userDictionary.isEmpty())
        return false;

    // The whole list is written anew, so a failed write never leaves half a file.
    QByteArray content;
    QFile existing(m_userDictionary);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            return false;
        content = existing.readAll();
        existing.close();
    }
    if (!content.isEmpty() && !content.endsWith('\n'))
        content.append('\n');
    content.append(clean.toUtf8()).append('\n');
    return GSafeFile::write(m_userDictionary, content);
}
