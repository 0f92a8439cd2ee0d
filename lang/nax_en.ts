<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>main</name>
    <message>
        <source>Nordaxis</source>
        <translation>Nordaxis</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Save &amp;As</translation>
    </message>
    <message>
        <source>&amp;Load Plan</source>
        <translation>&amp;Load Plan</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>E&amp;xport</source>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <source>Export Layout to P&amp;DF</source>
        <translation>Export Layout to P&amp;DF</translation>
    </message>
    <message>
        <source>&amp;Print Layout</source>
        <translation>&amp;Print Layout</translation>
    </message>
    <message>
        <source>Copy Camera View to Clip&amp;board</source>
        <translation>Copy Camera View to Clip&amp;board</translation>
    </message>
    <message>
        <source>Export Camera View as PN&amp;G</source>
        <translation>Export Camera View as PN&amp;G</translation>
    </message>
    <message>
        <source>Export All Camera V&amp;iews as PNG</source>
        <translation>Export All Camera V&amp;iews as PNG</translation>
    </message>
    <message>
        <source>Export Camera &amp;CSV List</source>
        <translation>Export Camera &amp;CSV List</translation>
    </message>
    <message>
        <source>S&amp;ettings</source>
        <translation>S&amp;ettings</translation>
    </message>
    <message>
        <source>Scale Se&amp;tting</source>
        <translation>Scale Se&amp;tting</translation>
    </message>
    <message>
        <source>&amp;Wall and Camera Layout Settings</source>
        <translation>&amp;Wall and Camera Layout Settings</translation>
    </message>
    <message>
        <source>Ca&amp;mera View Settings</source>
        <translation>Ca&amp;mera View Settings</translation>
    </message>
    <message>
        <source>Layout Ex&amp;port Settings</source>
        <translation>Layout Ex&amp;port Settings</translation>
    </message>
    <message>
        <source>Envi&amp;ronment Settings</source>
        <translation>Envi&amp;ronment Settings</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;About Nordaxis</source>
        <translation>&amp;About Nordaxis</translation>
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
    <message>
        <source>About Nordaxis</source>
        <translation>About Nordaxis</translation>
    </message>
    <message>
        <source>(C) 2026 The Nordaxis developers</source>
        <translation>(C) 2026 The Nordaxis developers</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
    <message>
        <source>Camera Name</source>
        <translation>Camera Name</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Viewing Angle</source>
        <translation>Viewing Angle</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Installation Height</source>
        <translation>Installation Height</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Depression Angle</source>
        <translation>Depression Angle</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Vendor</source>
        <translation>Vendor</translation>
    </message>
    <message>
        <source>Subject Distance</source>
        <translation>Subject Distance</translation>
    </message>
    <message>
        <source>Subject Height</source>
        <translation>Subject Height</translation>
    </message>
    <message>
        <source>Pixel Density</source>
        <translation>Pixel Density</translation>
    </message>
    <message>
        <source>360 degree View</source>
        <translation>360° View</translation>
    </message>
    <message>
        <source>Human</source>
        <translation>Human</translation>
    </message>
    <message>
        <source>Adult Male</source>
        <translation>Adult Male</translation>
    </message>
    <message>
        <source>Adult Female</source>
        <translation>Adult Female</translation>
    </message>
    <message>
        <source>Child</source>
        <translation>Child</translation>
    </message>
    <message>
        <source>Car</source>
        <translation>Car</translation>
    </message>
    <message>
        <source>Sedan</source>
        <translation>Sedan</translation>
    </message>
    <message>
        <source>Truck</source>
        <translation>Truck</translation>
    </message>
    <message>
        <source>Polyhedron</source>
        <translation>Polyhedron</translation>
    </message>
    <message>
        <source>Cube</source>
        <translation>Cube</translation>
    </message>
    <message>
        <source>Sphere</source>
        <translation>Sphere</translation>
    </message>
    <message>
        <source>Pot</source>
        <translation>Pot</translation>
    </message>
    <message>
        <source>Cylinder</source>
        <translation>Cylinder</translation>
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
    <message>
        <source>This hides the properties area of the placed object.</source>
        <translation>This hides the properties area of the placed object.</translation>
    </message>
    <message>
        <source>Placed Object Property</source>
        <translation>Placed Object Property</translation>
    </message>
</context>
<context>
    <name>DetailInfo</name>
    <message>
        <source>Rotation</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Installation Height</source>
        <translation>Installation Height</translation>
    </message>
    <message>
        <source>Depression Angle</source>
        <translation>Depression Angle</translation>
    </message>
    <message>
        <source>Subject Distance</source>
        <translation>Subject Distance</translation>
    </message>
    <message>
        <source>Subject Height</source>
        <translation>Subject Height</translation>
    </message>
    <message>
        <source>Pixel Density</source>
        <translation>Pixel Density</translation>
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
        <source>[MESSAGE] Error occurred while saving csv file.</source>
        <translation>Error occurred while saving the camera csv list file.</translation>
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
    <message>
        <source>Load Plan</source>
        <translation>Load Plan</translation>
    </message>
    <message>
        <source>Image File</source>
        <translation>Image File</translation>
    </message>
    <message>
        <source>[MESSAGE] Failed to print.</source>
        <translation>Failed to print.</translation>
    </message>
</context>
<context>
    <name>SettingsWindowFrame</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Environment Settings</source>
        <translation>Environment Settings</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Meter</source>
        <translation>Meter</translation>
    </message>
    <message>
        <source>Feet</source>
        <translation>Feet</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>[MESSAGE] language settings take effect when restart.</source>
        <translation>The language settings will take effect when you restart this tool.</translation>
    </message>
</context>
<context>
    <name>ObjectPlacingSettingsDialog</name>
    <message>
        <source>Wall and Camera Layout Settings</source>
        <translation>Wall and Camera Layout Settings</translation>
    </message>
    <message>
        <source>Wall Layout</source>
        <translation>Wall Layout</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Camera Layout</source>
        <translation>Camera Layout</translation>
    </message>
    <message>
        <source>Installation Height</source>
        <translation>Installation Height</translation>
    </message>
</context>
<context>
    <name>LayoutExportSettingsDialog</name>
    <message>
        <source>Layout Export Settings</source>
        <translation>Layout Export Settings</translation>
    </message>
    <message>
        <source>Export Camera Name</source>
        <translation>Export Camera Name</translation>
    </message>
    <message>
        <source>Export Model Name</source>
        <translation>Export Model Name</translation>
    </message>
</context>
<context>
    <name>CameraViewSettingsDialog</name>
    <message>
        <source>Camera View Settings</source>
        <translation>Camera View Settings</translation>
    </message>
    <message>
        <source>Camera Size</source>
        <translation>Camera Size</translation>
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
    <name>FloorPlanBase</name>
    <message>
        <source>This displays the objects available menu.</source>
        <translation>This displays the objects available menu.</translation>
    </message>
    <message>
        <source>This displays the properties area of the placed object.</source>
        <translation>This displays the properties area of the placed object.</translation>
    </message>
</context>
<context>
    <name>ToolsForTopsideBaseView</name>
    <message>
        <source>This switches to the object operation mode for the layout information view area.</source>
        <translation>This switches to the object operation mode for the layout information view area.</translation>
    </message>
    <message>
        <source>This switches to the relocation mode for the layout information view area.</source>
        <translation>This switches to the relocation mode for the layout information view area. (Ctrl+Right-click &amp; drag)</translation>
    </message>
    <message>
        <source>This switches to the rotation mode for the layout information view area.</source>
        <translation>This switches to the rotation mode for the layout information view area. (Right-click &amp; drag)</translation>
    </message>
    <message>
        <source>This switches to the wall layout mode for the layout information view area.</source>
        <translation>This switches to the wall layout mode for the layout information view area.</translation>
    </message>
    <message>
        <source>Undo (Ctrl+Z)</source>
        <translation>Undo (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Redo (Ctrl+Y, Ctrl+Shift+Z)</source>
        <translation>Redo (Ctrl+Y, Ctrl+Shift+Z)</translation>
    </message>
    <message>
        <source>This creates a copy of the selected object.</source>
        <translation>This creates a copy of the selected object.</translation>
    </message>
    <message>
        <source>This deletes the selected object.</source>
        <translation>This deletes the selected object.</translation>
    </message>
    <message>
        <source>This changes the layout information view area to the floor plan view.</source>
        <translation>This changes the layout information view area to the floor plan view.</translation>
    </message>
    <message>
        <source>Floor Plan</source>
        <translation>Floor Plan</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>100% View Size</source>
        <translation>100% View Size</translation>
    </message>
    <message>
        <source>This switches between the normal view and the maximized view of the layout information view area.</source>
        <translation>This switches between the normal view and the maximized view of the layout information view area.</translation>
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
        <translation>This switches to the relocation mode for the layout information view area. (Ctrl+Right-click &amp; drag)</translation>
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
        <source>Enlarge</source>
        <translation>Enlarge</translation>
    </message>
    <message>
        <source>Shrink</source>
        <translation>Shrink</translation>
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
    <name>LayoutableItemsBaseView</name>
    <message>
        <source>Objects Available</source>
        <translation>Objects Available</translation>
    </message>
</context>
<context>
    <name>LayoutableItemsView</name>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Others</translation>
    </message>
    <message>
        <source>Camera Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Camera Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
</context>
<context>
    <name>CurrentCameraProperty</name>
    <message>
        <source>Camera Name</source>
        <translation>Camera Name</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Viewing Angle</source>
        <translation>Viewing Angle</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolution</translation>
    </message>
</context>
<context>
    <name>LayoutedItemsView</name>
    <message>
        <source>Placed Cameras List</source>
        <translation>Placed Cameras List</translation>
    </message>
    <message>
        <source>Placed Objects List</source>
        <translation>Placed Objects List</translation>
    </message>
    <message>
        <source>This displays the placed cameras list.</source>
        <translation>This displays the placed cameras list.</translation>
    </message>
    <message>
        <source>This displays the placed objects list.</source>
        <translation>This displays the placed objects list.</translation>
    </message>
    <message>
        <source>Camera Name</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Model(Object)</source>
        <translation>Model</translation>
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
