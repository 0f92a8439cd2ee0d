#pragma once

#include <QByteArray>
#include <QString>

class ExtObject;
class QDomDocument;
class QIODevice;

// Writing a layout document: "layout.xml" is built from the object tree, written into the
// working folder and packed with the floor-plan image into the target. The object given is
// the 3D-master level, which reaches the document settings, the placed objects and the
// catalogue.
//
// A document that saves always reopens: a section that cannot be built, a value that does
// not split into its components, a camera without catalogue entry or a floor plate whose
// image is missing refuses the save (false) instead of leaving something out.

// buildLayoutXml, written into the working folder as "layout.xml", then packLayoutDocument.
bool saveLayoutDocument(QIODevice *target, ExtObject *obj);
// saveLayoutDocument into a temporary file beside the path, renamed over it only when
// everything succeeded: the previous document survives every failure.
bool saveLayoutDocumentFile(const QString &path, ExtObject *obj);

bool buildLayoutDom(ExtObject *obj, QDomDocument &doc);
// The bytes of layoutXmlBytes (buildLayoutDom), written straight from the object tree without
// a DOM, which costs most of a large save.
bool buildLayoutXml(ExtObject *obj, QByteArray &bytes);
// Into the working folder, replacing the file only once it is complete.
bool writeLayoutXml(const QString &fileName, const QDomDocument &doc);
// The bytes writeLayoutXml writes: the DOM's serialisation with indent 2, in UTF-8.
QByteArray layoutXmlBytes(const QDomDocument &doc);
// "layout.xml" and the floor-plan image of the working folder.
bool packLayoutDocument(QIODevice *target);

// Puts the image into the working folder as "floorMapImage." with its suffix in lower case,
// after the earlier images, and once more under its own name, which the floor plate's
// texture keeps. False for a missing file or one without an image suffix.
bool copyFloorPlanImage(const QString &path);
bool removeFloorPlanImages();
