<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>main</name>
    <message>
        <source>Nordaxis</source>
        <translation>Nordaxis</translation>
    </message>
</context>
<context>
    <name>AboutDialog</name>
    <message>
        <source>[Nordaxis]</source>
        <translation>Nordaxis</translation>
    </message>
    <message>
        <source>[Version]</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>Constant</name>
    <message>
        <source>Segoe UI</source>
        <translation>Segoe UI</translation>
    </message>
    <message>
        <source>9</source>
        <translation>9</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Nordaxis</source>
        <translation>Nordaxis</translation>
    </message>
    <message>
        <source>[MESSAGE] Warning: GPU Required.</source>
        <translation>Graphic accelerator is not recommended version.
There is a possibility that tool does not work.</translation>
    </message>
    <message>
        <source>Viewing Angle Min</source>
        <translation>Min. Viewing Angle</translation>
    </message>
    <message>
        <source>Viewing Angle Max</source>
        <translation>Max. Viewing Angle</translation>
    </message>
    <message>
        <source>Depression Angle Min</source>
        <translation>Min. Depression Angle</translation>
    </message>
    <message>
        <source>Depression Angle Max</source>
        <translation>Max. Depression Angle</translation>
    </message>
</context>
<context>
    <name>ArvokApplication</name>
    <message>
        <source>[MESSAGE] Memory Allocation Error.
</source>
        <translation>Memory allocation error.
The program will be shut down.
</translation>
    </message>
    <message>
        <source>[MESSAGE] Exception Error.
Type : </source>
        <translation>Software exception has occurred.
The program will be shut down.
Type : </translation>
    </message>
    <message>
        <source>[MESSAGE] SEH Exception Error.
Code : </source>
        <translation>Windows exception has occurred.
The program will be shut down.
Exception Code : </translation>
    </message>
</context>
<context>
    <name>LayoutedItemPropertyBaseView</name>
    <message>
        <source>Detailed Object Property</source>
        <translation>Object Details</translation>
    </message>
    <message>
        <source>Detailed Camera Property</source>
        <translation>Camera Details</translation>
    </message>
</context>
<context>
    <name>DetailInfo</name>
    <message>
        <source>Rotation</source>
        <translation>Direction</translation>
    </message>
</context>
</TS>
