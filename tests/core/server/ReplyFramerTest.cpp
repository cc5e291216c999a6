/*
 * Feeds hand-made byte streams to a ReplyFramer and compares the messages it takes out with the
 * ones put in. An element ends where its text says so, while a binary part ends after the byte
 * count given by the caller, so the calls must follow the order of the stream.
 */
#include "io/server/ReplyFramer.h"

#include "misc/Errors.h"
#include "standin/server/Reply.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace zun {

namespace {

QByteArray framed(const QString& element, const QByteArray& binary = {})
{
    return standin::Reply::element(element).rawText->toUtf8() + binary;
}

} // namespace

TEST(ReplyFramer, GivesTheSameMessagesWhereverTheBytesAreSplit)
{
    // The quoted string holds what looks like the end of an element, and characters of several
    // UTF-8 bytes, so some splits fall inside a character.
    const QString text = "<res rid=1>\n\"é😀 />\n</res>\n\n\"\n</res>\n";
    const QString file = "<res rid=2 fileAttach=true size=4 />\n";
    const QString cut = "<res rid=3>\n\"abc\n";
    const QByteArray bytes = framed(text) + " \r\n" + framed(file, "\n#\xFF ") + framed(file, "#<#<") + framed(cut);

    for (qsizetype split = 0; split <= bytes.size(); ++split) {
        ReplyFramer framer;
        framer.append(bytes.first(split));
        QByteArray rest = bytes.sliced(split);
        const auto next = [&](const auto& take) {
            auto taken = take();
            if (!taken) {
                // After the first failure rest is empty, so a message gets one more chance and no
                // bytes are added twice.
                framer.append(std::exchange(rest, {}));
                taken = take();
            }
            return taken;
        };
        const auto element = [&] { return framer.takeElement(false); };
        ASSERT_EQ(next(element), text) << split;
        ASSERT_EQ(next(element), file) << split;
        ASSERT_EQ(next([&] { return framer.takeBinaryPart(4); }), "\n#\xFF ") << split;
        ASSERT_EQ(next(element), file) << split;
        // The skip may be asked for before the four bytes have arrived. The framer must then drop
        // the remainder from the next append.
        framer.skipBinaryPart(4);
        ASSERT_EQ(next(element), cut) << split;
        EXPECT_FALSE(framer.hasMessage());
    }
}

TEST(ReplyFramer, ReadsPastAPrefixThatHasWrappedAround)
{
    ReplyFramer framer;
    framer.append("#00000<res>\n[1]\n</res>\n\n#00003<res />\n\n");
    EXPECT_EQ(framer.takeElement(false), "<res>\n[1]\n</res>\n");
    EXPECT_EQ(framer.takeElement(false), "<res />\n");
}

TEST(ReplyFramer, DropsWhatIsNoMessageOrTooLarge)
{
    qputenv("ZUNARI_INFLATION_CEILING", "100");
    ReplyFramer framer;
    // The variable is gone before any bytes are appended, so the limit has to be read by the
    // constructor.
    qunsetenv("ZUNARI_INFLATION_CEILING");
    framer.append("junk" + framed("<res />\n") + "#ZZZZZ" + QByteArray(100, 'x'));
    EXPECT_THROW(framer.takeElement(false), Error);
    EXPECT_EQ(framer.takeElement(false), "<res />\n");
    EXPECT_THROW(framer.takeElement(false), Error);
    EXPECT_FALSE(framer.hasMessage());
}

} // namespace zun
