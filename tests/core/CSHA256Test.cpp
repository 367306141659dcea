#include "core/CSHA256.h"

#include <gtest/gtest.h>

struct DigestCase {
    const char16_t* message;
    const char* digest;
};
const DigestCase digestCases[] = {
    {u"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {u"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    // Two blocks: the length goes into a second padded block.
    {u"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    // "é" is byte 0xE9; "€" (U+20AC) keeps only its low byte 0xAC.
    {u"café", "dafd66c0b98965e688be1fc12942c09f0350e6be0685017c3f234e97d0adc92e"},
    {u"€", "ee6bb86b44339392bae631c8f61dd8f009243c635adab33c0b20923a2794bf22"},
};

TEST(CSHA256, MatchesPublishedDigestsInLowerCase)
{
    const CSHA256 sha;
    for (const auto& c : digestCases)
        EXPECT_EQ(sha.SHA256(QString::fromUtf16(c.message)), QString::fromLatin1(c.digest))
            << QString::fromUtf16(c.message).toStdString();
}
