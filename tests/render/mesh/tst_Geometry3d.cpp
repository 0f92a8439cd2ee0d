/*
 * Builds parts by mesh name and checks how placement, colour, texture and bounding box behave
 * through changes, drawing, copying and destruction. Meshes come from the GeometryCollection
 * singleton, which init() clears and preloads before each test, so the sharing and release checks
 * start from a known cache. Drawing goes to a recording program that notes calls instead of
 * rendering. Parts with an unknown mesh name run through the same operations to show what remains
 * possible without a mesh.
 */
#include "render/mesh/Geometry3d.h"
#include "render/mesh/GeometryCollection.h"
#include "render/mesh/GeometryTriangles.h"
#include "render/mesh/ShaderProgramInterface.h"

#include "NoGlProgram.h"

#include <QtTest>

#include <memory>

namespace {

// Notes the order of the calls and keeps the last values passed, so a test can check both that
// push and pop are balanced and what was sent between them. The list keeps growing over several
// draws.
class RecordingProgram : public NoGlProgram
{
public:
    void pushModelTransform(const QVector3D &translate,
                            const QVector3D &scale,
                            const QQuaternion &rotation) override
    {
        calls << "push";
        pushed = {translate, scale, rotation};
    }
    void popModelTransform() override { calls << "pop"; }
    void setColor(const QColor &color) override
    {
        calls << "color";
        // The parameter hides the member of the same name, so this-> is needed for the value to
        // reach the field.
        this->color = color;
    }

    QStringList calls;
    struct
    {
        QVector3D translate;
        QVector3D scale;
        QQuaternion rotation;
    } pushed;
    QColor color;
};

bool near(const QVector3D &a, const QVector3D &b)
{
    return (a - b).length() <= 1e-5f;
}

GeometryTriangles *meshData(const Geometry3d &part)
{
    return qobject_cast<GeometryTriangles *>(part.mesh());
}

QImage filledImage(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32);
    // A QImage built from size and format has uninitialised pixels, so the fill must come before
    // anything reads or saves it.
    image.fill(color);
    return image;
}

} // namespace

class tst_Geometry3d : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    // Writes the file on first use and reuses it afterwards. Size and colour are ignored once the
    // name exists, so a test that wants a different picture must pick a different name.
    QUrl imageFile(const QString &name, const QSize &size, const QColor &color)
    {
        const QString path = m_folder.filePath(name);
        if (!QFile::exists(path))
            filledImage(size, color).save(path);
        return QUrl::fromLocalFile(path);
    }

private slots:
    // When this check fails, Qt Test runs none of the test functions, so no later test has to
    // check the folder again.
    void initTestCase() { QVERIFY(m_folder.isValid()); }
    void init()
    {
        // The collection is a singleton that outlives a single test. Clearing before preloading
        // keeps meshes cached or released by an earlier test from affecting the next one.
        GeometryCollection::instance()->clear();
        GeometryCollection::instance()->preloadMeshes();
    }

    void startsAtTheIdentityWithItsMeshBox()
    {
        const Geometry3d part("BasicCube", QColor(1, 2, 3, 4));
        QCOMPARE(part.geometryName(), QString("BasicCube"));
        QCOMPARE(part.translate(), QVector3D(0, 0, 0));
        QCOMPARE(part.scale(), QVector3D(1, 1, 1));
        QCOMPARE(part.rotation(), QQuaternion());
        QCOMPARE(part.center(), QVector3D(0, 0, 0));
        QCOMPARE(part.worldCenter(), QVector3D(0, 0, 0));
        QCOMPARE(part.color(), QColor(1, 2, 3, 4));
        QVERIFY(part.isColorOverridable());
        QVERIFY(part.mesh());
        // The mesh is a cube with edges of length 1 centred on the origin, so each half extent is
        // 0.5. The expected boxes in the transform tests below are derived from this.
        QCOMPARE(part.cornerOnCube().minimum(), QVector3D(-0.5f, -0.5f, -0.5f));
        QCOMPARE(part.cornerOnCube().maximum(), QVector3D(0.5f, 0.5f, 0.5f));
    }

    void boxFollowsTheTransform_data()
    {
        QTest::addColumn<QVector3D>("position");
        QTest::addColumn<QVector3D>("scale");
        QTest::addColumn<QQuaternion>("rotation");
        QTest::addColumn<QVector3D>("minimum");
        QTest::addColumn<QVector3D>("maximum");

        const QQuaternion none;
        const QQuaternion quarterTurn = QQuaternion::fromAxisAndAngle(0, 0, 1, 90);
        QTest::newRow("scaled along x") << QVector3D(0, 0, 0) << QVector3D(2, 1, 1) << none
                                        << QVector3D(-1, -0.5f, -0.5f) << QVector3D(1, 0.5f, 0.5f);
        QTest::newRow("moved") << QVector3D(1, 2, 3) << QVector3D(1, 1, 1) << none
                               << QVector3D(0.5f, 1.5f, 2.5f) << QVector3D(1.5f, 2.5f, 3.5f);
        // This row tells the order apart. Scaling first gives a half extent of 1 along x, which
        // the turn moves to y. Turning the cube first would leave the long side on x.
        QTest::newRow("scaled, then turned about z")
            << QVector3D(0, 0, 0) << QVector3D(2, 1, 1) << quarterTurn
            << QVector3D(-0.5f, -1, -0.5f) << QVector3D(0.5f, 1, 0.5f);
        // On z the half extent is 4 * 0.5 = 2, and the move by 1 shifts the range from -2..2 to
        // -1..3.
        QTest::newRow("all three") << QVector3D(0, 0, 1) << QVector3D(2, 1, 4) << quarterTurn
                                   << QVector3D(-0.5f, -1, -1) << QVector3D(0.5f, 1, 3);
    }

    void boxFollowsTheTransform()
    {
        QFETCH(QVector3D, position);
        QFETCH(QVector3D, scale);
        QFETCH(QQuaternion, rotation);
        QFETCH(QVector3D, minimum);
        QFETCH(QVector3D, maximum);

        Geometry3d part("BasicCube", Qt::green);
        part.setTransform(&position, &scale, &rotation);
        // The mesh is centred on its own origin, so neither scale nor rotation moves the centre
        // and it ends up exactly where the part was placed.
        QVERIFY(near(part.worldCenter(), position));
        QVERIFY(near(part.cornerOnCube().minimum(), minimum));
        QVERIFY(near(part.cornerOnCube().maximum(), maximum));
    }

    void nullTransformPartsStay()
    {
        Geometry3d part("BasicCube", Qt::green);
        const QVector3D scale(2, 1, 1);
        part.setTransform(nullptr, &scale, nullptr);
        const QVector3D position(0, 0, 1);
        // The second call passes no scale, so the box must combine both calls: x spans -1 to 1
        // from the earlier scale, and z spans 0.5 to 1.5 from the new position. Resetting omitted
        // parts would shrink x back to 0.5.
        part.setTransform(&position, nullptr, nullptr);
        QCOMPARE(part.scale(), scale);
        QVERIFY(near(part.cornerOnCube().minimum(), QVector3D(-1, -0.5f, 0.5f)));
        QVERIFY(near(part.cornerOnCube().maximum(), QVector3D(1, 0.5f, 1.5f)));
    }

    void colourOverrideKeepsThePartsAlpha_data()
    {
        QTest::addColumn<QColor>("own");
        QTest::addColumn<QColor>("override");
        QTest::addColumn<QColor>("drawn");
        // Red, green and blue come from the override and alpha from the part, so opaque red over a
        // part with alpha 128 is drawn as (255, 0, 0, 128).
        QTest::newRow("transparent part")
            << QColor(0, 0, 255, 128) << QColor(255, 0, 0, 255) << QColor(255, 0, 0, 128);
        // The reverse case: an override with alpha 0 must not make an opaque part invisible.
        QTest::newRow("transparent override")
            << QColor(10, 20, 30, 255) << QColor(1, 2, 3, 0) << QColor(1, 2, 3, 255);
    }

    void colourOverrideKeepsThePartsAlpha()
    {
        QFETCH(QColor, own);
        QFETCH(QColor, override);
        QFETCH(QColor, drawn);
        Geometry3d part("BasicCube", own);
        part.setColor(&override);
        QCOMPARE(part.color(), drawn);
    }

    void nullColourBringsBackTheMeshDefault_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("defaultColor");
        QTest::newRow("BasicCube") << "BasicCube" << QColor(0, 255, 0);
        QTest::newRow("BasicPlate") << "BasicPlate" << QColor("#00DD00");
        QTest::newRow("Human") << "Human" << QColor(192, 192, 192);
    }

    void nullColourBringsBackTheMeshDefault()
    {
        QFETCH(QString, name);
        QFETCH(QColor, defaultColor);
        Geometry3d part(name, QColor(1, 2, 3, 4));
        // Null drops the part's own colour completely, alpha included: the part was built with
        // alpha 4, and the expected defaults are opaque.
        part.setColor(nullptr);
        QCOMPARE(part.color(), defaultColor);
    }

    void fixedColourIgnoresOverrides()
    {
        Geometry3d part("BasicCube", QColor(1, 2, 3, 4));
        // The flag blocks both forms of setColor. Null is tried as well because it takes a
        // different path, which on an overridable cube would bring back the green default.
        part.setColorOverridable(false);
        QVERIFY(!part.isColorOverridable());
        const QColor red(Qt::red);
        part.setColor(&red);
        QCOMPARE(part.color(), QColor(1, 2, 3, 4));
        part.setColor(nullptr);
        QCOMPARE(part.color(), QColor(1, 2, 3, 4));
    }

    void drawPushesTransformAndColourAroundTheMesh()
    {
        Geometry3d part("BasicCube", QColor(0, 0, 255, 128));
        const QVector3D position(1, 2, 3);
        const QVector3D scale(2, 2, 2);
        const QQuaternion rotation = QQuaternion::fromAxisAndAngle(1, 0, 0, 30);
        part.setTransform(&position, &scale, &rotation);

        RecordingProgram program;
        part.draw(&program);
        // One push, one colour and one pop: the colour has to be set while the transform is in
        // force, and the pop has to follow so that the next part does not inherit this placement.
        QCOMPARE(program.calls, QStringList({"push", "color", "pop"}));
        QVERIFY(near(program.pushed.translate, position));
        QCOMPARE(program.pushed.scale, scale);
        QCOMPARE(program.pushed.rotation, rotation);
        QCOMPARE(program.color, QColor(0, 0, 255, 128));

        // There is nothing to compare here; the test passes if drawing without a program returns
        // normally.
        part.draw(nullptr);
    }

    void drawWithOverrideColourLeavesThePartAlone_data()
    {
        QTest::addColumn<bool>("overridable");
        QTest::addColumn<QColor>("drawn");
        QTest::newRow("overridable takes red, green, blue") << true << QColor(255, 0, 0, 128);
        QTest::newRow("fixed keeps its colour") << false << QColor(0, 0, 255, 128);
    }

    void drawWithOverrideColourLeavesThePartAlone()
    {
        QFETCH(bool, overridable);
        QFETCH(QColor, drawn);
        Geometry3d part("BasicCube", QColor(0, 0, 255, 128));
        part.setColorOverridable(overridable);
        // The override's alpha of 10 differs from the part's 128, so a result that took the wrong
        // alpha would show up in the comparison.
        const QColor red(255, 0, 0, 10);

        RecordingProgram program;
        part.draw(&program, &red);
        QCOMPARE(program.calls, QStringList({"push", "color", "pop"}));
        QCOMPARE(program.color, drawn);
        // An override passed to draw applies to that call alone. The stored colour must be
        // unchanged, which the draw without an override below confirms from the program's side.
        QCOMPARE(part.color(), QColor(0, 0, 255, 128));

        part.draw(&program, nullptr);
        QCOMPARE(program.color, QColor(0, 0, 255, 128));
    }

    void copiesPlacementColourAndBox()
    {
        Geometry3d original("BasicCube", QColor(1, 2, 3, 4));
        const QVector3D position(1, 0, 0);
        const QVector3D scale(3, 1, 1);
        // The null rotation leaves the part unturned; position and scale are enough to make the
        // copied box differ from that of a newly built cube.
        original.setTransform(&position, &scale, nullptr);
        original.setColorOverridable(false);

        const Geometry3d copy(original);
        QCOMPARE(copy.geometryName(), original.geometryName());
        QCOMPARE(copy.worldCenter(), original.worldCenter());
        QCOMPARE(copy.scale(), original.scale());
        QCOMPARE(copy.color(), original.color());
        QVERIFY(!copy.isColorOverridable());
        QCOMPARE(copy.cornerOnCube().minimum(), original.cornerOnCube().minimum());
        QCOMPARE(copy.cornerOnCube().maximum(), original.cornerOnCube().maximum());
        // Cubes are shared through the cache, so the copy points to the same mesh object. The
        // plate in the next test behaves differently.
        QCOMPARE(copy.mesh(), original.mesh());
    }

    void copiedPlateOwnsItsMeshWithTheSameImage()
    {
        Geometry3d original("BasicPlate", Qt::white);
        QVERIFY(original.setTextureFromUrl(imageFile("plan.png", QSize(40, 30), Qt::red)));

        const Geometry3d copy(original);
        // A plate is not shared, because each one can carry its own picture. If the copy used the
        // same mesh, changing one plate's texture would change the other's.
        QVERIFY(copy.mesh() != original.mesh());
        const QImage &image = copy.mesh()->textureImage();
        QCOMPARE(image.size(), QSize(40, 30));
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::red));
        // The image reached the copy's new mesh without any drawing, so its texture has to be
        // marked dirty.
        QVERIFY(meshData(copy)->isTextureDirty());
    }

    void textureFromFile()
    {
        Geometry3d plate("BasicPlate", Qt::white);
        QVERIFY(plate.setTextureFromUrl(imageFile("plan.png", QSize(40, 30), Qt::red)));
        QCOMPARE(plate.mesh()->textureImage().size(), QSize(40, 30));
        // The stored image is in RGBA8888 whatever format the file was loaded in, so code that
        // reads the texture can rely on one pixel layout.
        QCOMPARE(plate.mesh()->textureImage().format(), QImage::Format_RGBA8888);

        // A file that gives no image leaves the texture in place.
        QVERIFY(!plate.setTextureFromUrl(QUrl::fromLocalFile(m_folder.filePath("missing.png"))));
        QCOMPARE(plate.mesh()->textureImage().size(), QSize(40, 30));

        // An untextured mesh accepts a readable file and shows nothing of it.
        Geometry3d cube("BasicCube", Qt::white);
        QVERIFY(cube.setTextureFromUrl(imageFile("plan.png", QSize(40, 30), Qt::red)));
        QVERIFY(cube.mesh()->textureImage().isNull());
    }

    void diesIntoTheReleaseList()
    {
        auto part = std::make_unique<Geometry3d>("BasicPlate", Qt::white);
        // QPointer watches the mesh without keeping it alive. A plate is used because the cache
        // does not hold it; a cube would survive the flush and prove nothing.
        const QPointer<GeometryInterface> mesh = part->mesh();
        part.reset();
        // The part is gone but its mesh is not: the release list still owns it until the flush, so
        // destroying a part never destroys the mesh on the spot.
        QVERIFY(mesh);
        GeometryCollection::instance()->flushReleasedMeshes();
        QVERIFY(!mesh);
    }

    void unknownMeshNameGivesAPartWithoutMesh()
    {
        auto part = std::make_unique<Geometry3d>("NoSuchMesh", QColor(1, 2, 3, 4));
        QVERIFY(!part->mesh());
        QVERIFY(part->cornerOnCube().isEmpty());

        // Scaling an empty box must keep it empty. Transforming its corners as if they were real
        // points would turn it into a box at the origin.
        const QVector3D scale(2, 2, 2);
        part->setTransform(nullptr, &scale, nullptr);
        QVERIFY(part->cornerOnCube().isEmpty());

        // Without a mesh there is no default colour to return to, so null leaves the colour as it
        // is. A real override still works and keeps the alpha of 4.
        part->setColor(nullptr);
        QCOMPARE(part->color(), QColor(1, 2, 3, 4));
        const QColor red(Qt::red);
        part->setColor(&red);
        QCOMPARE(part->color(), QColor(255, 0, 0, 4));

        RecordingProgram program;
        part->draw(&program);
        // Not even a push may happen, since a part without a mesh has nothing to draw.
        QVERIFY(program.calls.isEmpty());

        // The file is readable, but no mesh can receive the image, so the result is false. An
        // untextured cube returns true for the same file.
        QVERIFY(!part->setTextureFromUrl(imageFile("plan.png", QSize(40, 30), Qt::red)));

        const Geometry3d copy(*part);
        QVERIFY(!copy.mesh());
        QCOMPARE(copy.geometryName(), QString("NoSuchMesh"));
        // Destroying a part without a mesh and flushing afterwards must both cope with having
        // nothing to release.
        part.reset();
        GeometryCollection::instance()->flushReleasedMeshes();
    }
};

// QImage and QColor work without a GUI application, so the test can run where no display is
// available.
QTEST_GUILESS_MAIN(tst_Geometry3d)
#include "tst_Geometry3d.moc"
