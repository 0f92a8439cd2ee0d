#pragma once

#include "model/CameraSpec.h"

#include <QList>
#include <QString>

class QDomDocument;
class QDomNode;

// Reads the camera catalogue "cameralist.xml": first from the directory (the executable's
// folder at construction), else from the built-in copy in the resources. The layout document
// reader uses readAllCameras on its own document, since it carries the same "camera"
// elements.
//
// A catalogue is outside input: a resolution whose limits are not finite, whose minimum lies
// above its maximum, whose viewing angle lies outside (0, 180), or whose width or height is
// below 1 is left out; of several entries with one id, only the first is kept.
class CameraListReader
{
public:
    CameraListReader();

    QString directory() const { return m_directory; }
    void setDirectory(const QString &directory) { m_directory = directory; }
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }

    const QList<CameraSpec> &cameras() const { return m_cameras; }
    QString version() const { return m_version; }
    bool isEmpty() const { return m_cameras.isEmpty(); }

    // False when neither file can be parsed or the root is not a catalogue. A file in the
    // directory that cannot be parsed switches the directory to the resources for good; a
    // well-formed one with another root is not replaced by the built-in catalogue.
    bool load();
    // Appends the entries of every "camera" element in the document, in document order.
    bool readAllCameras(const QDomDocument &document);

    static bool isCameraListDocument(const QDomDocument &document);

private:
    static bool readCamera(const QDomNode &node, CameraSpec &spec);
    static bool readResolutions(const QDomNode &cameraNode, const QString &path, CameraSpec &spec);
    static bool readAngleRange(const QDomNode &resolutionNode,
                               const QString &path,
                               CameraSpec::Resolution &resolution);
    static bool isAcceptable(const CameraSpec::Resolution &resolution);

    QString m_directory;
    QString m_fileName;
    QList<CameraSpec> m_cameras;
    QString m_version;
};
