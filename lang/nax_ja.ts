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
