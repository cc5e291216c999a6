#include "platform/archive/Zip.h"
#include "support/Loopback.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace zun::standin {

TEST(StandinProgram, ServesAFolderAsAPartitionAndAnswersCalls)
{
    const QString folder = test::sourcePath("tests/fixtures/amf");
    QProcess program;
    // Port 0 lets the system choose a free port. The program prints the address on its first line,
    // and the number is read from behind the last colon.
    program.start(QCoreApplication::applicationDirPath() + "/zunari-standin",
                  {"--port", "0", "--answer", "price=2.5", "App=" + folder});
    ASSERT_TRUE(program.waitForReadyRead());
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", program.readLine().split(':').last().trimmed().toUShort());

    socket.write("#00008<Flex/>\n");
    for (const char* request : {"<req sid=12 rid=1 kind=\"app\">\n[@Shop \"a.b(\"]?.price(1)\n</req>\n",
                                "<req sid=12 rid=2 kind=\"sys\" cmd=\"partition\" name=\"App\" />\n"})
        socket.write(Reply::element(request).rawText->toUtf8());
    QByteArray replies;
    // A zip without a comment ends in a record of 22 bytes that starts with this signature, so
    // finding it there means the archive has arrived completely.
    EXPECT_TRUE(test::runUntil([&] { return (replies += socket.readAll()).right(22).startsWith("PK\5\6"); }));
    program.kill();
    program.waitForFinished();

    EXPECT_TRUE(replies.contains("<res sid=12 rid=1 kind=\"ok\">\n2.5;[@Shop \"a.b(\"]\n</res>\n"));
    // The archive starts at the first local file header, behind the text replies.
    EXPECT_EQ(archive::readZip(replies.mid(replies.indexOf("PK\3\4"))).back(),
              archive::ZipEntry("short-ack.amf", test::readFile(folder + "/short-ack.amf")));
}

} // namespace zun::standin
