#pragma once

#include <QString>

class QTextStream;

// The OpenGL limits and identification of the driver, probed once at start-up on the GUI
// thread before any other context exists, and read-only afterwards. The probe also writes
// "gpu_information.log" into the application-data folder for support. When no off-screen
// context can be made current the record keeps its initial values, so that start-up warns.
class GpuInformation
{
public:
    enum VersionKind { DesktopOpenGL = 1, OpenGLES = 2 };

    // The value texture loading uses when the driver reports no usable limit.
    static constexpr int kFallbackMaxTextureSize = 4096;

    static const GpuInformation &instance();

    // Runs the probe, writes the log, parses the version and hands the texture limit to the
    // mesh library.
    static void initialize();

    // Fills kind, major and minor from a GL_VERSION text; a text that matches neither the
    // OpenGL ES nor the desktop form leaves them unchanged.
    void parseVersion(const QString &versionText);
    // Desktop OpenGL 3.0 or later.
    bool isRequirementMet() const;
    // The probed limit, or the fallback when the driver reported 0 or less.
    static int usableMaxTextureSize(int probed);

    int maxTextureSize = 0;
    QString vendor;
    QString renderer;
    QString version;
    QString shadingLanguageVersion;
    QString extensions;
    int versionKind = DesktopOpenGL;
    int majorVersion = 0;
    int minorVersion = 0;

private:
    void probe(QTextStream &log);
};

void initializeGpuInformation();
bool isGpuRequirementMet();
