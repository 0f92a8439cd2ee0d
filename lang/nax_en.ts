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
        <source>Please wait a moment.</source>
        <translation>Please wait a moment.</translation>
    </message>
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
<context>
    <name>MenuBarFileOpVM</name>
    <message>
        <source>[MESSAGE] Not saved, create a new file?</source>
        <translation>The layout information file has not been saved. Do you want to discard the changes and create a new file?</translation>
    </message>
    <message>
        <source>[MESSAGE] Not saved, load the file?</source>
        <translation>The layout information file has not been saved. Do you want to discard the changes and load the file?</translation>
    </message>
    <message>
        <source>[MESSAGE] Not saved, close the tool?</source>
        <translation>The layout information file has not been saved. Do you want to discard the changes and close the tool?</translation>
    </message>
    <message>
        <source>[MESSAGE] Access was denied.</source>
        <translation>Access was denied.</translation>
    </message>
    <message>
        <source>[MESSAGE] read only file.</source>
        <translation>This file is read-only. Choose a different file name to save.</translation>
    </message>
    <message>
        <source>[MESSAGE] This file is locked for editing.</source>
        <translation>This file is locked for editing.</translation>
    </message>
    <message>
        <source>[MESSAGE] This file is locked for editing. open as read-only.</source>
        <translation>This file is locked for editing. This file will be opened as read-only.</translation>
    </message>
    <message>
        <source>[MESSAGE] Error occurred while reading nax file.</source>
        <translation>Error occurred while reading the layout information file.</translation>
    </message>
    <message>
        <source>[MESSAGE] Invalid nax file.</source>
        <translation>Layout information file is invalid. Cannot find</translation>
    </message>
    <message>
        <source>[MESSAGE] tags not found or invalid value.</source>
        <translation>tag information or an invalid value has been set.</translation>
    </message>
    <message>
        <source>[MESSAGE] unsupported nax file version.</source>
        <translation>This layout information file cannot be loaded. It is created by a new version of the tool.</translation>
    </message>
    <message>
        <source>[MESSAGE] Error occurred while loading nax file.</source>
        <translation>Error occurred while reading the layout information file.</translation>
    </message>
    <message>
        <source>[MESSAGE] A new layout was started.</source>
        <translation>A new layout has been started instead.</translation>
    </message>
    <message>
        <source>[MESSAGE] Error occurred while saving nax file.</source>
        <translation>An error occurred while saving the layout information file.</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Layout File</source>
        <translation>Layout File</translation>
    </message>
    <message>
        <source> [Read-Only]</source>
        <translation> [Read-Only]</translation>
    </message>
</context>
<context>
    <name>ScaleSettingView</name>
    <message>
        <source>This switches to the scale setting mode for the layout information view area.</source>
        <translation>This switches to the scale setting mode for the layout information view area.</translation>
    </message>
    <message>
        <source>This switches to the relocation mode for the layout information view area.</source>
        <translation>This switches to the relocation mode for the layout information view area.</translation>
    </message>
    <message>
        <source>Shrink</source>
        <translation>Shrink</translation>
    </message>
    <message>
        <source>Enlarge</source>
        <translation>Enlarge</translation>
    </message>
    <message>
        <source>Here you can enlarge or shrink the layout information according to the size of the layout information view area.</source>
        <translation>Here you can enlarge or shrink the layout information according to the size of the layout information view area.</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>MenuBarFileOpVM</name>
    <message>
        <source>Load Plan</source>
        <translation>Load Plan</translation>
    </message>
    <message>
        <source>Image File</source>
        <translation>Image File</translation>
    </message>
    <message>
        <source>[MESSAGE] Not image file.</source>
        <translation>Failed to read image file. The file may be broken or unsupported.</translation>
    </message>
    <message>
        <source>[MESSAGE] Image file too large.</source>
        <translation>Failed to read the file due to the large image size. Please select an image file that is smaller.</translation>
    </message>
    <message>
        <source>[MESSAGE] Failed to load the floor plan.</source>
        <translation>Failed to load the floor plan.</translation>
    </message>
    <message>
        <source>[MESSAGE] Set the scale.</source>
        <translation>Set the scale.</translation>
    </message>
</context>
<context>
    <name>ColorPickerDialog</name>
    <message>
        <source>Color Setting</source>
        <translation>Color Setting</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>MenuBarFileOpVM</name>
    <message>
        <source>[MESSAGE] Failed to write to a PNG file.</source>
        <translation>Failed to write to a PNG file.</translation>
    </message>
    <message>
        <source>[MESSAGE] Failed to copy to clipboard.</source>
        <translation>Failed to copy to clipboard.</translation>
    </message>
    <message>
        <source>[MESSAGE] Failed to write PDF file.</source>
        <translation>Failed to write PDF file.</translation>
    </message>
    <message>
        <source>[MESSAGE] The process has been canceled.</source>
        <translation>The process has been canceled.</translation>
    </message>
    <message>
        <source>[MESSAGE] Failed to print.</source>
        <translation>Failed to print.</translation>
    </message>
    <message>
        <source>[MESSAGE] Error occurred while saving csv file.</source>
        <translation>Error occurred while saving the camera csv list file.</translation>
    </message>
    <message>
        <source>Export Camera View as PNG</source>
        <translation>Export Camera View as PNG</translation>
    </message>
    <message>
        <source>Export All Camera Views as PNG</source>
        <translation>Export All Camera Views as PNG</translation>
    </message>
    <message>
        <source>Export Layout to PDF</source>
        <translation>Export Layout to PDF</translation>
    </message>
    <message>
        <source>PNG File</source>
        <translation>PNG File</translation>
    </message>
    <message>
        <source>PDF File</source>
        <translation>PDF File</translation>
    </message>
    <message>
        <source>Export Placed Camera List</source>
        <translation>Export Placed Camera List</translation>
    </message>
    <message>
        <source>CSV File</source>
        <translation>CSV File</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Please wait a moment.</source>
        <translation>Please wait a moment.</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abort</translation>
    </message>
</context>
<context>
    <name>PrinterPainter</name>
    <message>
        <source>Segoe</source>
        <translation>Segoe</translation>
    </message>
</context>
</TS>
