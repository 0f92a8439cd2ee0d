<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>main</name>
    <message>
        <source>Nordaxis</source>
        <translation>Nordaxis</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>新規作成(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>開く(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>上書き保存(&amp;S)</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>名前を付けて保存(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Load Plan</source>
        <translation>図面の読み込み(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>E&amp;xport</source>
        <translation>エクスポート(&amp;X)</translation>
    </message>
    <message>
        <source>Export Layout to P&amp;DF</source>
        <translation>レイアウトをPDFにエクスポート(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Print Layout</source>
        <translation>レイアウトを印刷(&amp;P)</translation>
    </message>
    <message>
        <source>Copy Camera View to Clip&amp;board</source>
        <translation>カメラビューをクリップボードにコピー(&amp;B)</translation>
    </message>
    <message>
        <source>Export Camera View as PN&amp;G</source>
        <translation>カメラビューをPNGでエクスポート(&amp;G)</translation>
    </message>
    <message>
        <source>Export All Camera V&amp;iews as PNG</source>
        <translation>全カメラビューをPNGでエクスポート(&amp;I)</translation>
    </message>
    <message>
        <source>Export Camera &amp;CSV List</source>
        <translation>カメラ一覧をCSVでエクスポート(&amp;C)</translation>
    </message>
    <message>
        <source>S&amp;ettings</source>
        <translation>設定(&amp;E)</translation>
    </message>
    <message>
        <source>Scale Se&amp;tting</source>
        <translation>縮尺設定(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Wall and Camera Layout Settings</source>
        <translation>壁とカメラの配置設定(&amp;W)</translation>
    </message>
    <message>
        <source>Ca&amp;mera View Settings</source>
        <translation>カメラビュー設定(&amp;M)</translation>
    </message>
    <message>
        <source>Layout Ex&amp;port Settings</source>
        <translation>レイアウトエクスポート設定(&amp;P)</translation>
    </message>
    <message>
        <source>Envi&amp;ronment Settings</source>
        <translation>環境設定(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;About Nordaxis</source>
        <translation>Nordaxisについて(&amp;A)</translation>
    </message>
</context>
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Nordaxis</source>
        <translation>Nordaxisについて</translation>
    </message>
    <message>
        <source>[Nordaxis]</source>
        <translation>Nordaxis</translation>
    </message>
    <message>
        <source>[Version]</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>(C) 2026 The Nordaxis developers</source>
        <translation>(C) 2026 Nordaxis 開発者</translation>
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
        <translation>Meiryo UI</translation>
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
        <translation>日本語</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Please wait a moment.</source>
        <translation>しばらくお待ちください。</translation>
    </message>
    <message>
        <source>Nordaxis</source>
        <translation>Nordaxis</translation>
    </message>
    <message>
        <source>[MESSAGE] Warning: GPU Required.</source>
        <translation>グラフィックアクセラレーターが推奨バージョンではありません。
ツールが正しく動作しない可能性があります。</translation>
    </message>
    <message>
        <source>Camera Name</source>
        <translation>カメラ名</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型番</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Viewing Angle</source>
        <translation>画角</translation>
    </message>
    <message>
        <source>Viewing Angle Min</source>
        <translation>最小画角</translation>
    </message>
    <message>
        <source>Viewing Angle Max</source>
        <translation>最大画角</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>解像度</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>単位</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Installation Height</source>
        <translation>設置高さ</translation>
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
        <translation>俯角</translation>
    </message>
    <message>
        <source>Depression Angle Min</source>
        <translation>最小俯角</translation>
    </message>
    <message>
        <source>Depression Angle Max</source>
        <translation>最大俯角</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>向き</translation>
    </message>
    <message>
        <source>Vendor</source>
        <translation>メーカー</translation>
    </message>
    <message>
        <source>Subject Distance</source>
        <translation>被写体距離</translation>
    </message>
    <message>
        <source>Subject Height</source>
        <translation>被写体の高さ</translation>
    </message>
    <message>
        <source>Pixel Density</source>
        <translation>画素密度</translation>
    </message>
    <message>
        <source>360 degree View</source>
        <translation>360°ビュー</translation>
    </message>
    <message>
        <source>Human</source>
        <translation>人物</translation>
    </message>
    <message>
        <source>Adult Male</source>
        <translation>成人男性</translation>
    </message>
    <message>
        <source>Adult Female</source>
        <translation>成人女性</translation>
    </message>
    <message>
        <source>Child</source>
        <translation>子供</translation>
    </message>
    <message>
        <source>Car</source>
        <translation>車両</translation>
    </message>
    <message>
        <source>Sedan</source>
        <translation>セダン</translation>
    </message>
    <message>
        <source>Truck</source>
        <translation>トラック</translation>
    </message>
    <message>
        <source>Polyhedron</source>
        <translation>立体</translation>
    </message>
    <message>
        <source>Cube</source>
        <translation>立方体</translation>
    </message>
    <message>
        <source>Sphere</source>
        <translation>球</translation>
    </message>
    <message>
        <source>Pot</source>
        <translation>鉢</translation>
    </message>
    <message>
        <source>Cylinder</source>
        <translation>円柱</translation>
    </message>
</context>
<context>
    <name>ArvokApplication</name>
    <message>
        <source>[MESSAGE] Memory Allocation Error.
</source>
        <translation>メモリーの確保に失敗しました。
プログラムを終了します。
</translation>
    </message>
    <message>
        <source>[MESSAGE] Exception Error.
Type : </source>
        <translation>ソフトウェア例外が発生しました。
プログラムを終了します。
種類 : </translation>
    </message>
    <message>
        <source>[MESSAGE] SEH Exception Error.
Code : </source>
        <translation>システム例外が発生しました。
プログラムを終了します。
例外コード : </translation>
    </message>
</context>
<context>
    <name>SettingsWindowFrame</name>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Environment Settings</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>単位</translation>
    </message>
    <message>
        <source>Meter</source>
        <translation>メートル</translation>
    </message>
    <message>
        <source>Feet</source>
        <translation>フィート</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>[MESSAGE] language settings take effect when restart.</source>
        <translation>言語の設定はツールの再起動後に有効になります。</translation>
    </message>
</context>
<context>
    <name>ObjectPlacingSettingsDialog</name>
    <message>
        <source>Wall and Camera Layout Settings</source>
        <translation>壁とカメラの配置設定</translation>
    </message>
    <message>
        <source>Wall Layout</source>
        <translation>壁の配置</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>厚さ</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Camera Layout</source>
        <translation>カメラの配置</translation>
    </message>
    <message>
        <source>Installation Height</source>
        <translation>設置高さ</translation>
    </message>
</context>
<context>
    <name>LayoutExportSettingsDialog</name>
    <message>
        <source>Layout Export Settings</source>
        <translation>レイアウトエクスポート設定</translation>
    </message>
    <message>
        <source>Export Camera Name</source>
        <translation>カメラ名を出力する</translation>
    </message>
    <message>
        <source>Export Model Name</source>
        <translation>型番を出力する</translation>
    </message>
</context>
<context>
    <name>CameraViewSettingsDialog</name>
    <message>
        <source>Camera View Settings</source>
        <translation>カメラビュー設定</translation>
    </message>
    <message>
        <source>Camera Size</source>
        <translation>カメラの表示サイズ</translation>
    </message>
</context>
<context>
    <name>ColorPickerDialog</name>
    <message>
        <source>Color Setting</source>
        <translation>色の設定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>FloorPlanBase</name>
    <message>
        <source>This displays the objects available menu.</source>
        <translation>配置できるオブジェクトの一覧を表示します。</translation>
    </message>
    <message>
        <source>This displays the properties area of the placed object.</source>
        <translation>配置したオブジェクトのプロパティ領域を表示します。</translation>
    </message>
</context>
<context>
    <name>ToolsForTopsideBaseView</name>
    <message>
        <source>This switches to the object operation mode for the layout information view area.</source>
        <translation>レイアウト情報表示領域をオブジェクト操作モードに切り替えます。</translation>
    </message>
    <message>
        <source>This switches to the relocation mode for the layout information view area.</source>
        <translation>レイアウト情報表示領域を移動モードに切り替えます。(Ctrl+右ドラッグ)</translation>
    </message>
    <message>
        <source>This switches to the rotation mode for the layout information view area.</source>
        <translation>レイアウト情報表示領域を回転モードに切り替えます。(右ドラッグ)</translation>
    </message>
    <message>
        <source>This switches to the wall layout mode for the layout information view area.</source>
        <translation>レイアウト情報表示領域を壁配置モードに切り替えます。</translation>
    </message>
    <message>
        <source>Undo (Ctrl+Z)</source>
        <translation>元に戻す (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Redo (Ctrl+Y, Ctrl+Shift+Z)</source>
        <translation>やり直し (Ctrl+Y, Ctrl+Shift+Z)</translation>
    </message>
    <message>
        <source>This creates a copy of the selected object.</source>
        <translation>選択したオブジェクトのコピーを作成します。</translation>
    </message>
    <message>
        <source>This deletes the selected object.</source>
        <translation>選択したオブジェクトを削除します。</translation>
    </message>
    <message>
        <source>This changes the layout information view area to the floor plan view.</source>
        <translation>レイアウト情報表示領域を平面図の表示に戻します。</translation>
    </message>
    <message>
        <source>Floor Plan</source>
        <translation>平面図</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>100% View Size</source>
        <translation>100%表示</translation>
    </message>
    <message>
        <source>This switches between the normal view and the maximized view of the layout information view area.</source>
        <translation>レイアウト情報表示領域の通常表示と最大化表示を切り替えます。</translation>
    </message>
</context>
<context>
    <name>ScaleSettingView</name>
    <message>
        <source>This switches to the scale setting mode for the layout information view area.</source>
        <translation>レイアウト情報表示領域を縮尺設定モードに切り替えます。</translation>
    </message>
    <message>
        <source>This switches to the relocation mode for the layout information view area.</source>
        <translation>レイアウト情報表示領域を移動モードに切り替えます。(Ctrl+右ドラッグ)</translation>
    </message>
    <message>
        <source>Here you can enlarge or shrink the layout information according to the size of the layout information view area.</source>
        <translation>レイアウト情報表示領域の大きさに合わせて、レイアウト情報を拡大または縮小できます。</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>縮尺</translation>
    </message>
    <message>
        <source>Enlarge</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Shrink</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>LayoutableItemsBaseView</name>
    <message>
        <source>Objects Available</source>
        <translation>配置可能なオブジェクト</translation>
    </message>
</context>
<context>
    <name>LayoutableItemsView</name>
    <message>
        <source>Camera</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>Camera Model</source>
        <translation>型番</translation>
    </message>
    <message>
        <source>Camera Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型番</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種類</translation>
    </message>
</context>
<context>
    <name>LayoutedItemPropertyBaseView</name>
    <message>
        <source>This hides the properties area of the placed object.</source>
        <translation>配置したオブジェクトのプロパティ領域を隠します。</translation>
    </message>
    <message>
        <source>Placed Object Property</source>
        <translation>配置オブジェクトのプロパティ</translation>
    </message>
    <message>
        <source>Detailed Object Property</source>
        <translation>オブジェクトの詳細</translation>
    </message>
    <message>
        <source>Detailed Camera Property</source>
        <translation>カメラの詳細</translation>
    </message>
</context>
<context>
    <name>CurrentCameraProperty</name>
    <message>
        <source>Camera Name</source>
        <translation>カメラ名</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型番</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Viewing Angle</source>
        <translation>画角</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>解像度</translation>
    </message>
</context>
<context>
    <name>DetailInfo</name>
    <message>
        <source>Color</source>
        <translation>色</translation>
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
        <translation>幅</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>奥行き</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Installation Height</source>
        <translation>設置高さ</translation>
    </message>
    <message>
        <source>Depression Angle</source>
        <translation>俯角</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>向き</translation>
    </message>
    <message>
        <source>Subject Distance</source>
        <translation>被写体距離</translation>
    </message>
    <message>
        <source>Subject Height</source>
        <translation>被写体の高さ</translation>
    </message>
    <message>
        <source>Pixel Density</source>
        <translation>画素密度</translation>
    </message>
</context>
<context>
    <name>LayoutedItemsView</name>
    <message>
        <source>Placed Cameras List</source>
        <translation>配置カメラ一覧</translation>
    </message>
    <message>
        <source>Placed Objects List</source>
        <translation>配置オブジェクト一覧</translation>
    </message>
    <message>
        <source>This displays the placed cameras list.</source>
        <translation>配置したカメラの一覧を表示します。</translation>
    </message>
    <message>
        <source>This displays the placed objects list.</source>
        <translation>配置したオブジェクトの一覧を表示します。</translation>
    </message>
    <message>
        <source>Camera Name</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型番</translation>
    </message>
    <message>
        <source>Model(Object)</source>
        <translation>型番</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Please wait a moment.</source>
        <translation>しばらくお待ちください。</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
</context>
<context>
    <name>PrinterPainter</name>
    <message>
        <source>Segoe</source>
        <translation>Meiryo UI</translation>
    </message>
</context>
<context>
    <name>MenuBarFileOpVM</name>
    <message>
        <source>[MESSAGE] Not saved, create a new file?</source>
        <translation>レイアウト情報ファイルが保存されていません。変更を破棄して新規作成しますか?</translation>
    </message>
    <message>
        <source>[MESSAGE] Not saved, load the file?</source>
        <translation>レイアウト情報ファイルが保存されていません。変更を破棄してファイルを読み込みますか?</translation>
    </message>
    <message>
        <source>[MESSAGE] Not saved, close the tool?</source>
        <translation>レイアウト情報ファイルが保存されていません。変更を破棄してツールを終了しますか?</translation>
    </message>
    <message>
        <source>[MESSAGE] Access was denied.</source>
        <translation>アクセスが拒否されました。</translation>
    </message>
    <message>
        <source>[MESSAGE] read only file.</source>
        <translation>このファイルは読み取り専用です。別のファイル名を指定して保存してください。</translation>
    </message>
    <message>
        <source>[MESSAGE] This file is locked for editing.</source>
        <translation>このファイルは編集のためにロックされています。</translation>
    </message>
    <message>
        <source>[MESSAGE] This file is locked for editing. open as read-only.</source>
        <translation>このファイルは編集のためにロックされています。読み取り専用で開きます。</translation>
    </message>
    <message>
        <source>[MESSAGE] Error occurred while reading nax file.</source>
        <translation>レイアウト情報ファイルの読み込み中にエラーが発生しました。</translation>
    </message>
    <message>
        <source>[MESSAGE] Invalid nax file.</source>
        <translation>レイアウト情報ファイルが不正です。次のタグが見つからないか</translation>
    </message>
    <message>
        <source>[MESSAGE] tags not found or invalid value.</source>
        <translation>不正な値が設定されています。</translation>
    </message>
    <message>
        <source>[MESSAGE] unsupported nax file version.</source>
        <translation>このレイアウト情報ファイルは読み込めません。新しいバージョンのツールで作成されています。</translation>
    </message>
    <message>
        <source>[MESSAGE] Error occurred while loading nax file.</source>
        <translation>レイアウト情報ファイルの読み込み中にエラーが発生しました。</translation>
    </message>
    <message>
        <source>[MESSAGE] A new layout was started.</source>
        <translation>代わりに新しいレイアウトを開始しました。</translation>
    </message>
    <message>
        <source>[MESSAGE] Error occurred while saving nax file.</source>
        <translation>レイアウト情報ファイルの保存中にエラーが発生しました。</translation>
    </message>
    <message>
        <source>[MESSAGE] Failed to write to a PNG file.</source>
        <translation>PNGファイルに書き込めませんでした。</translation>
    </message>
    <message>
        <source>[MESSAGE] Failed to copy to clipboard.</source>
        <translation>クリップボードにコピーできませんでした。</translation>
    </message>
    <message>
        <source>[MESSAGE] Failed to write PDF file.</source>
        <translation>PDFファイルに書き込めませんでした。</translation>
    </message>
    <message>
        <source>[MESSAGE] The process has been canceled.</source>
        <translation>処理を中止しました。</translation>
    </message>
    <message>
        <source>[MESSAGE] Error occurred while saving csv file.</source>
        <translation>カメラ一覧CSVファイルの保存中にエラーが発生しました。</translation>
    </message>
    <message>
        <source>[MESSAGE] Not image file.</source>
        <translation>画像ファイルを読み込めませんでした。ファイルが壊れているか、対応していない形式です。</translation>
    </message>
    <message>
        <source>[MESSAGE] Image file too large.</source>
        <translation>画像が大きすぎるため読み込めませんでした。もっと小さい画像ファイルを選択してください。</translation>
    </message>
    <message>
        <source>[MESSAGE] Failed to load the floor plan.</source>
        <translation>図面を読み込めませんでした。</translation>
    </message>
    <message>
        <source>[MESSAGE] Set the scale.</source>
        <translation>縮尺を設定してください。</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>はい(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>いいえ(&amp;N)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>Layout File</source>
        <translation>レイアウトファイル</translation>
    </message>
    <message>
        <source> [Read-Only]</source>
        <translation> [読み取り専用]</translation>
    </message>
    <message>
        <source>Export Camera View as PNG</source>
        <translation>カメラビューをPNGでエクスポート</translation>
    </message>
    <message>
        <source>Export All Camera Views as PNG</source>
        <translation>全カメラビューをPNGでエクスポート</translation>
    </message>
    <message>
        <source>Export Layout to PDF</source>
        <translation>レイアウトをPDFにエクスポート</translation>
    </message>
    <message>
        <source>PNG File</source>
        <translation>PNGファイル</translation>
    </message>
    <message>
        <source>PDF File</source>
        <translation>PDFファイル</translation>
    </message>
    <message>
        <source>Export Placed Camera List</source>
        <translation>配置カメラ一覧のエクスポート</translation>
    </message>
    <message>
        <source>CSV File</source>
        <translation>CSVファイル</translation>
    </message>
    <message>
        <source>Load Plan</source>
        <translation>図面の読み込み</translation>
    </message>
    <message>
        <source>Image File</source>
        <translation>画像ファイル</translation>
    </message>
    <message>
        <source>[MESSAGE] Failed to print.</source>
        <translation>印刷に失敗しました。</translation>
    </message>
</context>
</TS>
