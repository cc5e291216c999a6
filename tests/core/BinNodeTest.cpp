#include "parse/node/value/BinNode.h"

#include "misc/Errors.h"
#include "parse/node/value/Constants.h"

#include <gtest/gtest.h>

namespace zun {
namespace {

QByteArray bytesOf(QStringView hex, qsizetype count = 0)
{
    return BinNode::getBinData(BinNode::hexToBinNode(hex, count).get());
}

TEST(BinNode, ReadsHexadecimalDigitsNoFurtherThanTheText)
{
    EXPECT_EQ(bytesOf(u"0A1b"), "\x0a\x1b");
    EXPECT_EQ(bytesOf(u"ABCD", 2), "\xab");
    EXPECT_EQ(bytesOf(u"ABCD", 100), "\xab\xcd");
    EXPECT_THROW(bytesOf(u"ABC"), Error);
    EXPECT_THROW(BinNode::getBinData(NullNode::self), ZunThrow);
}

} // namespace
} // namespace zun
