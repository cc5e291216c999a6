/*
 * Reads a picture file, builds one matrix from a list of operations, paints the picture through it
 * onto a white canvas and writes the result. transform() checks and reads the source, and the
 * decoder hands the picture to finish(), which calls transformed() and write(). Errors before
 * decoding go to the caller as exceptions, while those in finish() are reported at the job's
 * location. Transformation carries the matrix, the size and the scale factor from one operation to
 * the next, so their order matters.
 */
#include "gui/image/ImageTransformer.h"

#include "gui/Gui.h"
#include "gui/util/Images.h"
#include "io/Paths.h"
#include "misc/Numbers.h"
#include "platform/image/ImageCodec.h"

#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

namespace zun::ImageTransformer {

namespace {

// The words of one operation after its name.
class Arguments {
public:
    explicit Arguments(const PairNode& operation) : m_name(operation.getHead()->getName()), m_rest(operation.getTail())
    {}

    const QString& name() const { return m_name; }
    bool atEnd() const { return !m_rest; }

    // Nothing for a word that is no number.
    std::optional<double> next()
    {
        // Running out of words is an error, whereas a word that is no number is used up and leaves
        // the choice to the caller.
        if (atEnd())
            throw Error("too few arguments for transformation: " + m_name);
        const AbsNode& word = *std::exchange(m_rest, m_rest->getTail())->getHead();
        return word.isNumLike() ? std::optional(word.asNum()) : std::nullopt;
    }

private:
    QString m_name;
    const PairNode* m_rest;
};

class Transformation {
public:
    Transformation(const QImage& source, int size) : m_source(source), m_size(size) {}

    void scaleToSize()
    {
        // Example: a picture of 300 by 400 has a diagonal of 500, so a size of 250 gives the
        // factor 0.5 and a canvas of 150 by 200. Without a size the factor stays 1.
        if (m_size != 0)
            m_factor = m_size / diagonal(1, 1);
        m_matrix.scale(m_factor, m_factor);
    }

    // Words beyond those that an operation takes are ignored.
    void append(Arguments arguments)
    {
        if (arguments.name() == "translate")
            translate(arguments);
        else if (arguments.name() == "scale")
            scale(arguments);
        else if (arguments.name() == "rotate")
            rotate(arguments);
        else
            throw Error("invalid transformation: " + arguments.name());
    }

    QImage result() const
    {
        // A scaling by 0 can leave both m_size and m_factor at 0. The canvas then keeps the
        // source's size instead of becoming empty.
        const double growth = m_size != 0 ? m_factor : 1;
        QImage canvas = makeCanvas(m_source.width() * growth, m_source.height() * growth, Qt::white);
        if (canvas.isNull())
            throw Error("invalid target image size");
        // The painter works in whole numbers, which a wild matrix would overflow. Nothing of the picture would show.
        if (QRectF(-1e7, -1e7, 2e7, 2e7).contains(m_matrix.mapRect(QRectF(m_source.rect())))) {
            QPainter painter(&canvas);
            painter.setTransform(m_matrix);
            painter.drawImage(0, 0, m_source);
        }
        return canvas;
    }

private:
    double diagonal(double x, double y) const { return std::hypot(m_source.width() * x, m_source.height() * y); }

    void translate(Arguments& arguments)
    {
        // Multiplying from the right applies the new step after the earlier ones: a shift by 10
        // followed by a scaling by 2 moves the picture by 20. If x is no number, the operation
        // does nothing.
        if (const std::optional x = arguments.next())
            m_matrix *= QTransform::fromTranslate(*x, arguments.next().value_or(0));
    }

    // The first complete scaling sizes the canvas, unless a size was given.
    void scale(Arguments& arguments)
    {
        const std::optional x = arguments.next();
        const std::optional y = x ? arguments.next() : std::nullopt;
        // Example: 0.5 and 0.5 on 300 by 400 give a size of 250 and the factor 0.5. There is one
        // factor for both directions, so the canvas keeps the source's proportions even when x and
        // y differ.
        if (y && m_size == 0) {
            m_size = toWhole(diagonal(*x, *y));
            m_factor = m_size / diagonal(1, 1);
        }
        m_matrix *= QTransform::fromScale(x.value_or(0), y.value_or(0));
    }

    // With x and y it turns about (-x, -y); without, about the centre of the picture as scaled so far.
    void rotate(Arguments& arguments)
    {
        const std::optional angle = arguments.next();
        if (!angle)
            return;
        // x may be left out, and next() would throw at the end of the words. Once x is a number, y
        // must follow.
        const std::optional x = arguments.atEnd() ? std::nullopt : arguments.next();
        // For 300 by 400 at the factor 0.5 the shift is (-75, -100): the centre goes to the
        // origin, the picture turns by the angle in radians, and the centre goes back. Earlier
        // translations do not count towards this centre.
        const QPointF shift = x ? QPointF(*x, arguments.next().value_or(0))
                                : QPointF(m_source.width(), m_source.height()) * -m_factor / 2;
        m_matrix *= QTransform::fromTranslate(shift.x(), shift.y()) * QTransform().rotateRadians(*angle)
                    * QTransform::fromTranslate(-shift.x(), -shift.y());
    }

    const QImage& m_source;
    double m_size;
    double m_factor = 1;
    QTransform m_matrix;
};

QImage transformed(const QImage& source, const Job& job)
{
    Transformation transformation(source, job.destinationSize);
    if (!job.operations)
        transformation.scaleToSize();
    for (const Value& element : job.operations ? job.operations->elements() : NodeList()) {
        // An element that is no list is passed over, while a list with an unknown name throws.
        if (const auto* operation = element->as<PairNode>())
            transformation.append(Arguments(*operation));
    }
    return transformation.result();
}

// A failure leaves what the file held.
void write(const QImage& image, const QString& path)
{
    const QString extension = IOUtil::getFileExtension(path).toLower();
    const std::optional<ImageFormat> format = imageFormatOfExtension(extension);
    if (!format)
        throw Error("invalid target image format: " + extension);
    const QByteArray bytes = encodeImage(image, *format);
    QSaveFile file(path);
    // The order matters: an empty encoding stops before a file is opened, and QSaveFile replaces
    // the target only in commit().
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error("can't write image: " + path + ", " + file.errorString());
}

void finish(const QImage& source, const Job& job)
{
    // This may run after transform() has returned, when its caller can no longer catch anything.
    try {
        write(transformed(source, job), job.destinationPath);
    } catch (const Error& failure) {
        Gui::env().error(job.location, failure.getMessage());
    }
    if (job.ready)
        job.ready();
}

} // namespace

void transform(const Job& job)
{
    if (!QFileInfo(job.sourcePath).isFile())
        throw Error("source image file doesn't exist: " + job.sourcePath);
    QFile file(job.sourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw Error("can't load image: " + job.sourcePath + ", IO error: " + file.errorString());
    // The callback holds a copy of the job, which also keeps the operations alive until the
    // picture has been decoded.
    GuiUtil::decodeImageFile(job.location, job.sourcePath, file.readAll(),
                             [job](const QImage& source) { finish(source, job); });
}

} // namespace zun::ImageTransformer
