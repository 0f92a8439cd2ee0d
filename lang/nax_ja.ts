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
Type : </translation>
    </message>
    <message>
        <source>[MESSAGE] SEH Exception Error.
Code : </source>
        <translation>システム例外が発生しました。
プログラムを終了します。
Exception Code : </translation>
    </message>
</context>
<context>
    <name>ScaleSettingView</name>
    <message>
        <source>This switches to the scale setting mode for the layout information view area.</source>
        <translation>レイアウト情報表示エリアを縮尺設定モードに切り替えます。</translation>
    </message>
    <message>
        <source>This switches to the relocation mode for the layout information view area.</source>
        <translation>レイアウト情報表示エリアを移動モードに切り替えます。</translation>
    </message>
    <message>
        <source>Shrink</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Enlarge</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Here you can enlarge or shrink the layout information according to the size of the layout information view area.</source>
        <translation>レイアウト情報表示エリアの大きさに合わせて、レイアウト情報を拡大または縮小します。</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>縮尺</translation>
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
    <name>MenuBarFileOpVM</name>
    <message>
        <source>Load Plan</source>
        <translation>図面の読み込み</translation>
    </message>
    <message>
        <source>Image File</source>
        <translation>画像ファイル</translation>
    </message>
    <message>
        <source>[MESSAGE] Not image file.</source>
        <translation>画像ファイルの読み込みに失敗しました。ファイルが壊れているか、対応していない形式の可能性があります。</translation>
    </message>
    <message>
        <source>[MESSAGE] Image file too large.</source>
        <translation>画像サイズが大きいため、ファイルを読み込めませんでした。より小さい画像ファイルを選択してください。</translation>
    </message>
    <message>
        <source>[MESSAGE] Failed to load the floor plan.</source>
        <translation>図面の読み込みに失敗しました。</translation>
    </message>
    <message>
        <source>[MESSAGE] Set the scale.</source>
        <translation>縮尺を設定してください。</translation>
    </message>
</context>
<context>
    <name>MenuBarFileOpVM</name>
    <message>
        <source>[MESSAGE] Not saved, create a new file?</source>
        <translation>レイアウト情報ファイルが保存されていません。変更を破棄して新規作成しますか？</translation>
    </message>
    <message>
        <source>[MESSAGE] Not saved, load the file?</source>
        <translation>レイアウト情報ファイルが保存されていません。変更を破棄してファイルを読み込みますか？</translation>
    </message>
    <message>
        <source>[MESSAGE] Not saved, close the tool?</source>
        <translation>レイアウト情報ファイルが保存されていません。変更を破棄してツールを終了しますか？</translation>
    </message>
    <message>
        <source>[MESSAGE] Access was denied.</source>
        <translation>アクセスが拒否されました。</translation>
    </message>
    <message>
        <source>[MESSAGE] read only file.</source>
        <translation>このファイルは読み取り専用です。別のファイル名で保存してください。</translation>
    </message>
    <message>
        <source>[MESSAGE] This file is locked for editing.</source>
        <translation>このファイルは編集中のためロックされています。</translation>
    </message>
    <message>
        <source>[MESSAGE] This file is locked for editing. open as read-only.</source>
        <translation>このファイルは編集中のためロックされています。読み取り専用で開きます。</translation>
    </message>
    <message>
        <source>[MESSAGE] Error occurred while reading nax file.</source>
        <translation>レイアウト情報ファイルの読み込み中にエラーが発生しました。</translation>
    </message>
    <message>
        <source>[MESSAGE] Invalid nax file.</source>
        <translation>レイアウト情報ファイルが不正です。</translation>
    </message>
    <message>
        <source>[MESSAGE] tags not found or invalid value.</source>
        <translation>タグの情報が見つからないか、不正な値が設定されています。</translation>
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
    <name>MenuBarFileOpVM</name>
    <message>
        <source>[MESSAGE] Failed to write to a PNG file.</source>
        <translation>PNGファイルの書き込みに失敗しました。</translation>
    </message>
    <message>
        <source>[MESSAGE] Failed to copy to clipboard.</source>
        <translation>クリップボードへのコピーに失敗しました。</translation>
    </message>
    <message>
        <source>[MESSAGE] Failed to write PDF file.</source>
        <translation>PDFファイルの書き込みに失敗しました。</translation>
    </message>
    <message>
        <source>[MESSAGE] The process has been canceled.</source>
        <translation>処理が中止されました。</translation>
    </message>
    <message>
        <source>[MESSAGE] Failed to print.</source>
        <translation>印刷に失敗しました。</translation>
    </message>
    <message>
        <source>[MESSAGE] Error occurred while saving csv file.</source>
        <translation>カメラ一覧CSVファイルの保存中にエラーが発生しました。</translation>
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
        <translation>Meiryo</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Camera Name</source>
        <translation>カメラ名</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>モデル</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>タイプ</translation>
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
        <translation>方向</translation>
    </message>
    <message>
        <source>Vendor</source>
        <translation>ベンダー</translation>
    </message>
    <message>
        <source>Subject Distance</source>
        <translation>被写体距離</translation>
    </message>
    <message>
        <source>Subject Height</source>
        <translation>被写体高さ</translation>
    </message>
    <message>
        <source>Pixel Density</source>
        <translation>画素密度</translation>
    </message>
</context>
</TS>
