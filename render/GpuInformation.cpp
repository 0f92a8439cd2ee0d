/*
 * Probes the driver through a short-lived off-screen context, keeps the answers in one static
 * record and logs them. initialize lets the probe fill the record, then derives the version
 * numbers from the probed text and passes the texture limit on. Other code reads the record
 * through instance or isGpuRequirementMet, so initialize has to run first: until then the major
 * version is 0 and the requirement counts as unmet.
 */
#include "render/GpuInformation.h"

#include "render/mesh/GpuMaxTextureSize.h"

#include <QDir>
#include <QFile>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

GpuInformation s_information;

struct IntegerLimit
{
    GLenum name;
    const char *text;
};

// Each entry is logged, but only GL_MAX_TEXTURE_SIZE is also kept in the record.
const IntegerLimit kIntegerLimits[] = {
    {GL_MAX_VERTEX_ATTRIBS, "GL_MAX_VERTEX_ATTRIBS"},
    {GL_MAX_VARYING_VECTORS, "GL_MAX_VARYING_VECTORS"},
    {GL_MAX_VERTEX_UNIFORM_VECTORS, "GL_MAX_VERTEX_UNIFORM_VECTORS"},
    {GL_MAX_FRAGMENT_UNIFORM_VECTORS, "GL_MAX_FRAGMENT_UNIFORM_VECTORS"},
    {GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS, "GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS"},
    {GL_MAX_TEXTURE_IMAGE_UNITS, "GL_MAX_TEXTURE_IMAGE_UNITS"},
    {GL_MAX_TEXTURE_SIZE, "GL_MAX_TEXTURE_SIZE"},
    {GL_MAX_CUBE_MAP_TEXTURE_SIZE, "GL_MAX_CUBE_MAP_TEXTURE_SIZE"},
    {GL_MAX_RENDERBUFFER_SIZE, "GL_MAX_RENDERBUFFER_SIZE"},
};

struct StringValue
{
    GLenum name;
    const char *text;
    // The member of the record that receives the text, so that one loop can both log and store the
    // strings.
    QString GpuInformation::*field;
};

const StringValue kStrings[] = {
    {GL_VENDOR, "GL_VENDOR", &GpuInformation::vendor},
    {GL_RENDERER, "GL_RENDERER", &GpuInformation::renderer},
    {GL_VERSION, "GL_VERSION", &GpuInformation::version},
    {GL_SHADING_LANGUAGE_VERSION,
     "GL_SHADING_LANGUAGE_VERSION",
     &GpuInformation::shadingLanguageVersion},
    {GL_EXTENSIONS, "GL_EXTENSIONS", &GpuInformation::extensions},
};

void writeLine(QTextStream &log, const char *name, const QString &value)
{
    log << name << " =" << value << '\n';
}

} // namespace

const GpuInformation &GpuInformation::instance()
{
    return s_information;
}

void GpuInformation::initialize()
{
    // On a first start the application-data folder does not exist yet; the log belongs there.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);

    QFile file(folder + QStringLiteral("/gpu_information.log"));
    // Without a writable log file the same text goes to standard output, which DontCloseHandle
    // keeps open after file.close().
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        file.open(stdout, QIODevice::WriteOnly | QIODevice::Text, QFileDevice::DontCloseHandle);
    QTextStream log(&file);
    log.setCodec("UTF-8");
    log.setGenerateByteOrderMark(true);

    s_information.probe(log);
    // The stream buffers its text, which has to reach the file before the file is closed.
    log.flush();
    file.close();

    s_information.parseVersion(s_information.version);
    setGpuMaxTextureSize(usableMaxTextureSize(s_information.maxTextureSize));
}

void GpuInformation::probe(QTextStream &log)
{
    auto surface = std::make_unique<QOffscreenSurface>();
    surface->setFormat(QSurfaceFormat::defaultFormat());
    surface->create();
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(QSurfaceFormat::defaultFormat());

    QOpenGLContext *previous = QOpenGLContext::currentContext();
    // Read before doneCurrent, after which the context no longer reports its surface; both are
    // needed to restore the caller's state at the end.
    QSurface *previousSurface = previous ? previous->surface() : nullptr;
    if (previous)
        previous->doneCurrent();

    const bool current = surface->isValid() && context->create()
                         && context->makeCurrent(surface.get());
    // A null gl marks a failed set-up: the loops below still write their lines, with 0 or an empty
    // text, but leave the record alone.
    QOpenGLFunctions *gl = current ? context->functions() : nullptr;
    if (gl)
        gl->initializeOpenGLFunctions();

    for (const IntegerLimit &limit : kIntegerLimits) {
        // Starts at 0 for each limit, because a query that the driver rejects leaves the variable
        // untouched.
        GLint value = 0;
        if (gl)
            gl->glGetIntegerv(limit.name, &value);
        writeLine(log, limit.text, QString::number(value));
        if (limit.name == GL_MAX_TEXTURE_SIZE && gl)
            maxTextureSize = value;
    }
    GLint viewport[2] = {0, 0};
    if (gl)
        gl->glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    writeLine(log,
              "GL_MAX_VIEWPORT_DIMS",
              QString::number(viewport[0]) + QStringLiteral(", ") + QString::number(viewport[1]));

    for (const StringValue &string : kStrings) {
        QString text;
        if (gl) {
            const auto *bytes = reinterpret_cast<const char *>(gl->glGetString(string.name));
            // glGetString may return null, which fromLatin1 turns into a null QString.
            text = QString::fromLatin1(bytes);
            this->*string.field = text;
        }
        writeLine(log, string.text, text);
    }

    if (current)
        context->doneCurrent();
    if (previous && previousSurface)
        previous->makeCurrent(previousSurface);
}

void GpuInformation::parseVersion(const QString &versionText)
{
    // Tried first, as it needs the "OpenGL ES" prefix: "OpenGL ES 3.2" gives 3 and 2.
    static const QRegularExpression es(QStringLiteral("^\\s*OpenGL\\s+ES\\S*\\s+(\\d+)\\.(\\d+)"));
    // The number has to open the text, with a dot or white space after the minor part: "4.6.0
    // Core" gives 4 and 6.
    static const QRegularExpression desktop(QStringLiteral("^\\s*(\\d+)\\.(\\d+)[\\.\\s]"));
    QRegularExpressionMatch match = es.match(versionText);
    if (match.hasMatch()) {
        versionKind = OpenGLES;
    } else {
        match = desktop.match(versionText);
        if (!match.hasMatch())
            return;
        versionKind = DesktopOpenGL;
    }
    majorVersion = match.captured(1).toInt();
    minorVersion = match.captured(2).toInt();
}

// An OpenGL ES context fails whatever its number: ES 3.2 is refused while desktop 3.0 passes.
bool GpuInformation::isRequirementMet() const
{
    return versionKind == DesktopOpenGL && majorVersion >= 3;
}

int GpuInformation::usableMaxTextureSize(int probed)
{
    return probed > 0 ? probed : kFallbackMaxTextureSize;
}

void initializeGpuInformation()
{
    GpuInformation::initialize();
}

bool isGpuRequirementMet()
{
    return GpuInformation::instance().isRequirementMet();
}
