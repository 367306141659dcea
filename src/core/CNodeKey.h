#pragma once

#include <QString>
#include <QVariant>

// The key of one treap node: the key value and its typed key text. All order
// and equality of keys is the binary comparison of these texts, which is what
// makes the text "10" and the number 10 one key.
class CNodeKey {
public:
    // Stores the key and makes its text once. A key of a kind that cannot be a
    // key (arrays and the like) is reported and gets the empty text.
    void Create(const QVariant& aKey);
    const QString& StringRepresentation() const { return m_text; }
    void getKey(QVariant& target) const { target = m_key; }
    const QVariant& key() const { return m_key; }
    // -1, 0 or 1 by UTF-16 code units, shorter first on a common prefix.
    int compareTo(const CNodeKey& anotherKey) const;

    // Whether a value can be a key at all.
    static bool isSupportedKey(const QVariant& aKey);

private:
    QVariant m_key;
    QString m_text;
};
