<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="zh_TW">
<context>
    <name>AdjustPanel</name>
    <message>
        <source>調整 HSI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色相旋轉(&amp;H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色相旋轉</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>飽和度 ×(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>飽和度倍數</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>強度 ×(&amp;I)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>強度倍數</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>強度直方圖等化(&amp;E)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重設(&amp;R)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>關閉(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1°</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>×%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>每次調整都從轉換成HSI的結果重新開始，再由 H、S、I 重建 R、G、B（超出 0–255 的值截到 0 或 255）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>請先按「轉換成HSI」：調整從轉換的結果開始。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>調整 HSI(&amp;A)…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColourPlot</name>
    <message>
        <source>色彩分佈</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色相–飽和度圓盤：角度是 H（0° 在右，逆時針），離圓心的距離是 S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H（色相）：360 格，每格 1°；最高一格 %1 個樣本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S（飽和度）：100 格，每格 0.01，S = 1 在最後一格；最高一格 %1 個樣本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I（強度）：256 格；最高一格 %1 個樣本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>游標移到圓盤上，會在各面板上標出那裡的樣本；拖曳可框選一段色相與飽和度，按一下或 Esc 清除。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>游標處 H ≈ %1°、S ≈ %2：附近 %3 個樣本，已在各面板上標出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>框選 H 從 %1° 到 %2°、S 從 %3 到 %4：%5 個樣本，已在各面板上標出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H、S、I 還不是由轉換成HSI 算出的：按「轉換成HSI」後，這裡才是圖片的顏色。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>用法：hsi-demo [--lang LANG] [FILE]
以 HSI 色彩模型（色相、飽和度、強度）檢視圖片的視窗。
  FILE         視窗開啟後就開啟這個圖片檔（如同拖放到視窗上）
  --lang LANG  視窗的語言：zh_TW（預設）或 en
  --help       顯示這段說明後結束
  --version    顯示版本後結束
hsi-cli 從命令列執行相同的命令。
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExplainPanel</name>
    <message>
        <source>工作區的紅色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工作區的綠色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工作區的藍色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分子</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>((R − G) + (R − B)) × 0.5 = ((%1 − %2) + (%1 − %3)) × 0.5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(R − G)² + (R − B)(G − B) = (%1 − %2)² + (%1 − %3)(%2 − %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>√%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>比值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>d = 0（灰色）：不計算</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分子 / √d = %1 / %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>θ（度）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>d = 0：取 θ = 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>arccos(%1) × 180 / π，π = 3.1416</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>規則</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B &gt; G 時 H = 360° − θ，否則 H = θ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H（度）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>360 − θ = 360 − %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>θ = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最小值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>min(R, G, B) = min(%1, %2, %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>和</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R + G + B = %1 + %2 + %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>和 = 0（黑色）：取 S = 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 − 3 × 最小值 / 和 = 1 − 3 × %1 / %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I（實數）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>和 / 3 = %1 / 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>捨去 %1 的小數</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I × (1 − S) = %1 × (1 − %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I × (1 + S × cos a / cos(60° − a)) = %1 × (1 + %2 × %3 / %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 × I − (%1 + %2) = 3 × %3 − (%4 + %5)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扇區</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H ≥ 240°（或不是數）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>紅—綠</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>綠—藍</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>藍—紅</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a（度）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H − 120° = %1 − 120</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H − 240° = %1 − 240</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1（單精度）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1（存入）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>捨去 %1 的小數，取整數的低 8 位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>樣本點 #%1：(%2, %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>游標下的樣本 (%1, %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>把游標移到任一面板的圖片上，或在樣本點表中選一列。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正向（轉換成HSI）：由工作區的 R、G、B 算出 H、S、I</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>反向（轉回RGB）：由工作區的 H = %1°、S = %2、I = %3 算回 R、G、B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>π 取 3.1416，以單精度存放（3.14159989…），比真正的 π 大一點：所以純綠 (0, 255, 0) 的 θ 是 119.9997°，不是 120°。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>這是灰色（R = G = B，所以 d = 0）：色相沒有定義，程式不算比值與 arccos，取 θ = 0，所以 H = 0。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>這是黑色（和 = 0）：程式不做除法，取 S = 0。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H、S、I 還不是由轉換成HSI 算出的：反向部分照樣用工作區裡現在的值。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同一樣本在其他模型：HSV 的 V = %1、S = %2；HSL 的 L = %3、S = %4。I 是三者的平均，V 是最大值，L 是最大與最小的中間。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>量</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>算式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正向算式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>反向算式</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Out of memory</source>
        <translation>記憶體不足</translation>
    </message>
    <message>
        <source>An unexpected error occurred</source>
        <translation>發生了未預期的錯誤</translation>
    </message>
    <message>
        <source>Picture file %1 has no extension, and the extension tells the kind of picture (known: %2)</source>
        <translation>圖片檔 %1 沒有副檔名，而圖片的種類由副檔名決定（已知的有：%2）</translation>
    </message>
    <message>
        <source>Unknown picture file extension (.%1)</source>
        <translation>不認得的圖片副檔名（.%1）</translation>
    </message>
    <message>
        <source>Not enough memory for a picture of %1 x %2 pixels</source>
        <translation>記憶體不足以容納 %1 × %2 像素的圖片</translation>
    </message>
    <message>
        <source>Cannot write a file with no name</source>
        <translation>無法寫入沒有名稱的檔案</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>無法寫入 %1：%2</translation>
    </message>
    <message>
        <source>Cannot open file %1. %2</source>
        <translation>無法開啟檔案 %1。%2</translation>
    </message>
    <message>
        <source>Cannot read file %1. %2</source>
        <translation>無法讀取檔案 %1。%2</translation>
    </message>
    <message>
        <source>File %1 is too large for a picture (more than %2 MiB)</source>
        <translation>檔案 %1 太大，不像一張圖片（超過 %2 MiB）</translation>
    </message>
    <message>
        <source>It is a pipe or a socket, not a file.</source>
        <translation>這是管線或通訊端，不是檔案。</translation>
    </message>
    <message>
        <source>Cannot read file %1. It is a device with no data ready (a terminal, for one), not a picture file.</source>
        <translation>無法讀取檔案 %1。這是沒有資料可讀的裝置（例如終端機），不是圖片檔。</translation>
    </message>
    <message>
        <source>JPEG picture of %1 x %2 pixels is too large to decode: it would need more than %3 MiB of working memory</source>
        <translation>%1 × %2 像素的 JPEG 圖片太大，無法解碼：需要超過 %3 MiB 的工作記憶體</translation>
    </message>
    <message>
        <source>JPEG error #%1 (%2)</source>
        <translation>JPEG 錯誤 #%1（%2）</translation>
    </message>
    <message>
        <source>JPEG picture has %1 colour components; only 1 (gray), 3 (colour) or 4 (CMYK) can be shown</source>
        <translation>JPEG 圖片有 %1 個色彩成分；只能顯示 1（灰階）、3（彩色）或 4（CMYK）個</translation>
    </message>
    <message>
        <source>JPEG picture of %1 x %2 pixels is too large (at most %3 pixels)</source>
        <translation>%1 × %2 像素的 JPEG 圖片太大（最多 %3 像素）</translation>
    </message>
    <message>
        <source>The region with its top-left at (%1, %2) lies outside the picture, which is %3 x %4 pixels</source>
        <translation>左上角在 (%1, %2) 的區域在圖片之外；圖片是 %3 × %4 像素</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>沒有此檔案或目錄</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>沒有權限</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>這是一個資料夾</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>不是資料夾</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>裝置上已沒有空間</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>檔案太大</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>唯讀的檔案系統</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>輸入/輸出錯誤</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>超出磁碟配額</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>檔名太長</translation>
    </message>
    <message>
        <source>Broken pipe</source>
        <translation>管線已中斷</translation>
    </message>
    <message>
        <source>Cannot encode the picture as %1: %2</source>
        <translation>無法將圖片編碼為 %1：%2</translation>
    </message>
    <message>
        <source>%1 ends early: %2</source>
        <translation>%1 的資料提前結束：%2</translation>
    </message>
    <message>
        <source>row %1 is missing</source>
        <translation>缺少第 %1 列</translation>
    </message>
    <message>
        <source>rows %1 to %2 are missing</source>
        <translation>缺少第 %1 到 %2 列</translation>
    </message>
    <message>
        <source>a JPEG picture</source>
        <translation>JPEG 圖片</translation>
    </message>
    <message>
        <source>a Windows bitmap</source>
        <translation>Windows 點陣圖</translation>
    </message>
    <message>
        <source>a PNG picture</source>
        <translation>PNG 圖片</translation>
    </message>
    <message>
        <source>a GIF picture</source>
        <translation>GIF 圖片</translation>
    </message>
    <message>
        <source>a TIFF picture</source>
        <translation>TIFF 圖片</translation>
    </message>
    <message>
        <source>a WebP picture</source>
        <translation>WebP 圖片</translation>
    </message>
    <message>
        <source>a HEIF picture</source>
        <translation>HEIF 圖片</translation>
    </message>
    <message>
        <source>an AVIF picture</source>
        <translation>AVIF 圖片</translation>
    </message>
    <message>
        <source>Cannot read the %1 picture %2: %3</source>
        <translation>無法讀取 %1 圖片 %2：%3</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>檔案是空的</translation>
    </message>
    <message>
        <source>it is not a %1 picture but %2</source>
        <translation>這不是 %1 圖片，而是 %2</translation>
    </message>
    <message>
        <source>its picture of %1 x %2 pixels is too large (more than %3 MiB of pixels)</source>
        <translation>%1 × %2 像素的圖片太大（像素資料超過 %3 MiB）</translation>
    </message>
    <message>
        <source>there is not enough memory to decode it</source>
        <translation>記憶體不足，無法解碼</translation>
    </message>
    <message>
        <source>libjpeg fills in what is missing (%1)</source>
        <translation>缺少的部分由 libjpeg 補上（%1）</translation>
    </message>
    <message>
        <source>%1: libjpeg warns: %2</source>
        <translation>%1：libjpeg 警告：%2</translation>
    </message>
    <message>
        <source>Cannot read the bitmap %1: %2</source>
        <translation>無法讀取點陣圖 %1：%2</translation>
    </message>
    <message>
        <source>%1 byte</source>
        <translation>%1 位元組</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 位元組</translation>
    </message>
    <message>
        <source>it is an OS/2 bitmap array, which this program does not read</source>
        <translation>這是 OS/2 點陣圖陣列，本程式不讀取這種檔案</translation>
    </message>
    <message>
        <source>it is an OS/2 icon or pointer, which this program does not read</source>
        <translation>這是 OS/2 圖示或游標，本程式不讀取這種檔案</translation>
    </message>
    <message>
        <source>it is not a Windows bitmap but %1</source>
        <translation>這不是 Windows 點陣圖，而是 %1</translation>
    </message>
    <message>
        <source>it is not a Windows bitmap (it does not start with &quot;BM&quot;)</source>
        <translation>這不是 Windows 點陣圖（開頭不是 &quot;BM&quot;）</translation>
    </message>
    <message>
        <source>red</source>
        <translation>紅色</translation>
    </message>
    <message>
        <source>green</source>
        <translation>綠色</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>藍色</translation>
    </message>
    <message>
        <source>alpha</source>
        <translation>透明度</translation>
    </message>
    <message>
        <source>its bit fields give %1 no bits (all its masks must be set)</source>
        <translation>位元欄位沒有分配任何位元給%1（每個遮罩都必須設定）</translation>
    </message>
    <message>
        <source>its %1 mask %2 lies outside its %3-bit pixels</source>
        <translation>%1遮罩 %2 超出了 %3 位元像素的範圍</translation>
    </message>
    <message>
        <source>its %1 mask %2 is not one run of bits, as the format requires</source>
        <translation>%1遮罩 %2 不是連續的一段位元，不符合格式的要求</translation>
    </message>
    <message>
        <source>its %1 mask %2 overlaps another channel&apos;s</source>
        <translation>%1遮罩 %2 與其他通道的遮罩重疊</translation>
    </message>
    <message>
        <source>it is cut short inside its %1 (%2 of %3)</source>
        <translation>檔案在%1中途就截斷了（只有 %2，應有 %3）</translation>
    </message>
    <message>
        <source>file header</source>
        <translation>檔頭</translation>
    </message>
    <message>
        <source>its info header has a size of %1, which no kind of bitmap has (12, 16 to 64, 108 or 124)</source>
        <translation>資訊標頭的大小是 %1，沒有任何一種點陣圖是這個大小（應為 12、16 到 64、108 或 124）</translation>
    </message>
    <message>
        <source>headers</source>
        <translation>標頭</translation>
    </message>
    <message>
        <source>its width is %1 pixels</source>
        <translation>寬度是 %1 像素</translation>
    </message>
    <message>
        <source>its height is %1 pixels</source>
        <translation>高度是 %1 像素</translation>
    </message>
    <message>
        <source>its planes field is %1, where a bitmap has 1</source>
        <translation>色彩平面數欄位是 %1，點陣圖應為 1</translation>
    </message>
    <message>
        <source>it is coded as %1 at %2 bits a pixel, where that coding takes %3</source>
        <translation>以 %1 編碼，每像素 %2 位元，但這種編碼只用於每像素 %3</translation>
    </message>
    <message>
        <source>%1 bits</source>
        <translation>%1 位元</translation>
    </message>
    <message>
        <source>%1 or %2 bits</source>
        <translation>%1 或 %2 位元</translation>
    </message>
    <message>
        <source>it has %1 bits a pixel, which no bitmap has (1, 2, 4, 8, 16, 24, 32 or 64)</source>
        <translation>每像素 %1 位元，沒有任何點陣圖是這樣（應為 1、2、4、8、16、24、32 或 64）</translation>
    </message>
    <message>
        <source>it is an OS/2 bitmap compressed with Huffman 1D, which this program does not read</source>
        <translation>這是以 Huffman 1D 壓縮的 OS/2 點陣圖，本程式不讀取這種檔案</translation>
    </message>
    <message>
        <source>bit fields</source>
        <translation>位元欄位</translation>
    </message>
    <message>
        <source>bit fields with alpha</source>
        <translation>含透明度的位元欄位</translation>
    </message>
    <message>
        <source>it is a CMYK bitmap (compression %1), a kind only printers&apos; metafiles use, which this program does not read</source>
        <translation>這是 CMYK 點陣圖（壓縮方式 %1），只有印表機的中繼檔使用這種點陣圖，本程式不讀取</translation>
    </message>
    <message>
        <source>its compression method %1 is none that bitmaps have</source>
        <translation>壓縮方式 %1 不是點陣圖會有的壓縮方式</translation>
    </message>
    <message>
        <source>its run-length coded rows are said to be stored top row first, which the format does not allow (run-length bitmaps are stored bottom row first)</source>
        <translation>以行程長度編碼的各列標示為由最上面一列開始儲存，但格式不允許這樣（行程長度編碼的點陣圖一律由最下面一列開始儲存）</translation>
    </message>
    <message>
        <source>colour masks</source>
        <translation>色彩遮罩</translation>
    </message>
    <message>
        <source>it carries a colour profile (%1), whose colour transform this program does not apply</source>
        <translation>檔案帶有色彩描述檔（%1），本程式不會套用它的色彩轉換</translation>
    </message>
    <message>
        <source>embedded</source>
        <translation>內嵌</translation>
    </message>
    <message>
        <source>linked</source>
        <translation>連結</translation>
    </message>
    <message>
        <source>its palette of %1 colours is more than %2 bits a pixel can index (%3)</source>
        <translation>調色盤有 %1 種顏色，超過每像素 %2 位元所能索引的數量（%3）</translation>
    </message>
    <message>
        <source>it is cut short inside its palette (%1 of %2 colours)</source>
        <translation>檔案在調色盤中途就截斷了（只有 %1 種顏色，應有 %2 種）</translation>
    </message>
    <message>
        <source>its pixel data would start past the end of the file (at byte %1)</source>
        <translation>像素資料的起點超出了檔案結尾（位於位元組 %1）</translation>
    </message>
    <message>
        <source>its embedded %1 picture is %2 x %3 pixels, where its header says %4 x %5</source>
        <translation>內嵌的 %1 圖片是 %2 × %3 像素，但標頭寫的是 %4 × %5</translation>
    </message>
    <message>
        <source>its embedded %1 picture cannot be read: %2</source>
        <translation>無法讀取內嵌的 %1 圖片：%2</translation>
    </message>
    <message>
        <source>a jump of (%1, %2) goes past the picture&apos;s edge</source>
        <translation>位移 (%1, %2) 超出了圖片的邊界</translation>
    </message>
    <message>
        <source>its %1 data is broken: %2</source>
        <translation>%1 資料損毀：%2</translation>
    </message>
    <message>
        <source>it goes on past the picture&apos;s last row (its height is %1)</source>
        <translation>資料超過了圖片的最後一列（高度為 %1）</translation>
    </message>
    <message>
        <source>a run of %1 pixels at (%2, %3) goes past the end of its row (%4 pixels)</source>
        <translation>位於 (%2, %3) 的 %1 個像素超出了該列的結尾（每列 %4 像素）</translation>
    </message>
    <message>
        <source>it is cut short after %1 bytes, before its first row</source>
        <translation>檔案只有 %1 位元組，在第一列之前就截斷了</translation>
    </message>
    <message>
        <source>the last of its 7 interlaced passes is incomplete</source>
        <translation>7 次交錯掃描的最後一次不完整</translation>
    </message>
    <message>
        <source>passes %1 to 7 of its 7 interlaced passes are missing or incomplete</source>
        <translation>7 次交錯掃描中的第 %1 到第 7 次缺少或不完整</translation>
    </message>
    <message>
        <source>its IHDR chunk gives %1, where PNG allows %2: the file is damaged or not a PNG picture</source>
        <translation>IHDR 區塊的%1，但 PNG 只允許 %2：檔案已損毀或不是 PNG 圖片</translation>
    </message>
    <message>
        <source>its %1 chunk fails its CRC check: the file is damaged</source>
        <translation>%1 區塊未通過 CRC 檢查：檔案已損毀</translation>
    </message>
    <message>
        <source>%1 (libspng: %2)</source>
        <translation>%1（libspng：%2）</translation>
    </message>
    <message>
        <source>it does not start with PNG&apos;s signature: it is not a PNG picture, or its first bytes are damaged</source>
        <translation>開頭不是 PNG 的簽章：這不是 PNG 圖片，或是開頭的位元組已損毀</translation>
    </message>
    <message>
        <source>a width of %1</source>
        <translation>寬度為 %1</translation>
    </message>
    <message>
        <source>1 to 2147483647 pixels</source>
        <translation>1 到 2147483647 像素</translation>
    </message>
    <message>
        <source>a height of %1</source>
        <translation>高度為 %1</translation>
    </message>
    <message>
        <source>a bit depth of %1</source>
        <translation>位元深度為 %1</translation>
    </message>
    <message>
        <source>1, 2, 4, 8 or 16, as its colour type takes them</source>
        <translation>1、2、4、8 或 16（依色彩類型而定）</translation>
    </message>
    <message>
        <source>colour type %1</source>
        <translation>色彩類型為 %1</translation>
    </message>
    <message>
        <source>0, 2, 3, 4 or 6</source>
        <translation>0、2、3、4 或 6</translation>
    </message>
    <message>
        <source>compression method %1</source>
        <translation>壓縮方式為 %1</translation>
    </message>
    <message>
        <source>only 0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>filter method %1</source>
        <translation>濾波方式為 %1</translation>
    </message>
    <message>
        <source>interlace method %1</source>
        <translation>交錯方式為 %1</translation>
    </message>
    <message>
        <source>0 or 1</source>
        <translation>0 或 1</translation>
    </message>
    <message>
        <source>its IHDR chunk has the wrong length: the file is damaged</source>
        <translation>IHDR 區塊的長度不對：檔案已損毀</translation>
    </message>
    <message>
        <source>its first chunk is not IHDR: the file is damaged</source>
        <translation>第一個區塊不是 IHDR：檔案已損毀</translation>
    </message>
    <message>
        <source>a chunk fails its CRC check: the file is damaged</source>
        <translation>有區塊未通過 CRC 檢查：檔案已損毀</translation>
    </message>
    <message>
        <source>its chunks are out of order, or its image data (IDAT) is missing: the file is damaged</source>
        <translation>區塊的順序不對，或缺少影像資料（IDAT）：檔案已損毀</translation>
    </message>
    <message>
        <source>a chunk has an impossible length: the file is damaged</source>
        <translation>有區塊的長度不合理：檔案已損毀</translation>
    </message>
    <message>
        <source>a chunk has a type that is not four letters: the file is damaged</source>
        <translation>有區塊的類型不是四個英文字母：檔案已損毀</translation>
    </message>
    <message>
        <source>it has a critical chunk of a kind this program does not know, so it cannot be shown</source>
        <translation>含有本程式不認得的關鍵區塊，因此無法顯示</translation>
    </message>
    <message>
        <source>a chunk is larger than this program takes (64 MiB)</source>
        <translation>有區塊超過本程式接受的大小（64 MiB）</translation>
    </message>
    <message>
        <source>its image data (IDAT) holds fewer rows than the picture has: the file is damaged</source>
        <translation>影像資料（IDAT）的列數比圖片少：檔案已損毀</translation>
    </message>
    <message>
        <source>its compressed image data (IDAT) is damaged</source>
        <translation>壓縮的影像資料（IDAT）已損毀</translation>
    </message>
    <message>
        <source>a row of its image data has an unknown filter type: the file is damaged</source>
        <translation>影像資料中有一列的濾波類型不明：檔案已損毀</translation>
    </message>
    <message>
        <source>it is a palette picture without a palette (PLTE): the file is damaged</source>
        <translation>這是使用調色盤的圖片，卻沒有調色盤（PLTE）：檔案已損毀</translation>
    </message>
    <message>
        <source>a pixel&apos;s palette index is past the end of its palette: the file is damaged</source>
        <translation>有像素的調色盤索引超出了調色盤的範圍：檔案已損毀</translation>
    </message>
    <message>
        <source>its size is more than this system can decode</source>
        <translation>大小超出本系統所能解碼的範圍</translation>
    </message>
    <message>
        <source>it has two chunks of a kind a PNG has once: the file is damaged</source>
        <translation>有兩個 PNG 只能有一個的區塊：檔案已損毀</translation>
    </message>
    <message>
        <source>PNG error: %1 (the file is damaged)</source>
        <translation>PNG 錯誤：%1（檔案已損毀）</translation>
    </message>
    <message>
        <source>%1 (libheif: %2)</source>
        <translation>%1（libheif：%2）</translation>
    </message>
    <message>
        <source>it is cut short: its data ends before the parts its headers point to</source>
        <translation>檔案被截斷了：資料在標頭所指的部分之前就結束了</translation>
    </message>
    <message>
        <source>it is cut short or damaged</source>
        <translation>檔案被截斷或已損毀</translation>
    </message>
    <message>
        <source>it is damaged or not a valid picture of its kind</source>
        <translation>檔案已損毀，或不是這種格式的有效圖片</translation>
    </message>
    <message>
        <source>it is not a HEIF or AVIF picture</source>
        <translation>這不是 HEIF 或 AVIF 圖片</translation>
    </message>
    <message>
        <source>it uses a feature this build of libheif cannot decode</source>
        <translation>用到了這個版本的 libheif 無法解碼的功能</translation>
    </message>
    <message>
        <source>its coded picture cannot be decoded: it is damaged, or coded in a way the decoder does not take</source>
        <translation>編碼的圖片無法解碼：圖片已損毀，或編碼方式是解碼器不接受的</translation>
    </message>
    <message>
        <source>it asks for more memory than libheif&apos;s safety limits allow</source>
        <translation>需要的記憶體超過 libheif 的安全限制</translation>
    </message>
    <message>
        <source>libheif cannot read it</source>
        <translation>libheif 無法讀取</translation>
    </message>
    <message>
        <source>it is not a HEIF or AVIF picture but %1</source>
        <translation>這不是 HEIF 或 AVIF 圖片，而是 %1</translation>
    </message>
    <message>
        <source>its primary image has no pixels</source>
        <translation>主要影像沒有任何像素</translation>
    </message>
    <message>
        <source>its picture of %1 x %2 pixels is too large to decode: it would need more than %3 MiB of working memory</source>
        <translation>%1 × %2 像素的圖片太大，無法解碼：需要超過 %3 MiB 的工作記憶體</translation>
    </message>
    <message>
        <source>libheif gave its picture in a form this program does not expect</source>
        <translation>libheif 給出的圖片格式不是本程式預期的</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>a decoding warning</source>
        <translation>解碼警告</translation>
    </message>
    <message>
        <source>this system has no reader for %1 pictures (Qt&apos;s image plugin for them is not installed)</source>
        <translation>本系統沒有讀取 %1 圖片的程式（沒有安裝 Qt 讀取這種圖片的外掛程式）</translation>
    </message>
    <message>
        <source>it is not a %1 picture (its first bytes are not those of %1 files)</source>
        <translation>這不是 %1 圖片（開頭的位元組不是 %1 檔案的開頭）</translation>
    </message>
    <message>
        <source>its picture of %1 x %2 pixels is too large for Qt&apos;s reader (more than %3 MiB of pixels)</source>
        <translation>%1 × %2 像素的圖片對 Qt 的讀取器來說太大（像素資料超過 %3 MiB）</translation>
    </message>
    <message>
        <source>its data cannot be decoded: %1</source>
        <translation>資料無法解碼：%1</translation>
    </message>
    <message>
        <source>it is a kind of %1 file that Qt&apos;s reader does not take</source>
        <translation>這是 Qt 的讀取器不接受的一種 %1 檔案</translation>
    </message>
    <message>
        <source>its data is damaged or cut short, and Qt&apos;s reader cannot decode it</source>
        <translation>資料已損毀或被截斷，Qt 的讀取器無法解碼</translation>
    </message>
    <message>
        <source>Qt&apos;s reader cannot decode it (%1)</source>
        <translation>Qt 的讀取器無法解碼（%1）</translation>
    </message>
    <message>
        <source>the rest of its picture is missing</source>
        <translation>缺少圖片的其餘部分</translation>
    </message>
</context>
<context>
    <name>PanelMenus</name>
    <message>
        <source>標示九點</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>比較</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PanelView</name>
    <message>
        <source>H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H 色環</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RGB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>誤差</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S (HSV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S (HSL)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>選取</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>精確重建</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PictureCommands</name>
    <message>
        <source>沒有圖片可儲存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>另存新檔</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>沒有圖片可複製</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>另存新檔…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>複製</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>選取區域…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整張縮放</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG 圖片 (*.png);;BMP 圖片 (*.bmp);;JPEG 圖片 (*.jpg *.jpeg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>原圖</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無法以副檔名「%1」儲存：可用的是 .png、.bmp、.jpg 或 .jpeg（沒有副檔名時存成 PNG）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PointerReadout</name>
    <message>
        <source>  （灰色：色相未定義，取 0）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此處無圖片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R %1  G %2  B %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H %1°  S %2  I %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(%1, %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  →  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>尚未轉換：H、S、I 不是由這些 R、G、B 算出的</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  （H、S、I 不是由轉換成HSI 算出的，結果沒有意義）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  （H、S、I 由先前的 R、G、B 算出）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此面板顯示  %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  （H、S、I 已調整，R、G、B 由它們重建）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RegionDialog</name>
    <message>
        <source>選取區域</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>圖片 %1，框的左上角在 (%2, %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>確定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SamplePins</name>
    <message>
        <source>樣本點</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 / %2 個樣本點。在任一面板上按左鍵即可釘選。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>移除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全部移除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>複製</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>另存 CSV…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>釘選</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>另存 CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已有 %1 個樣本點：請先在樣本點表中移除一個</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectPanel</name>
    <message>
        <source>依色彩選取</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色相 從(&amp;H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色相</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>°</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>飽和度 從(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>飽和度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>強度 從(&amp;I)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>強度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>點選時色相 ±(&amp;W)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>點選時色相範圍的半寬</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>關閉(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在任一面板上點一下，色相範圍便以該點的色相為中心。色相的起點大於終點時，範圍跨過 0°。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1下限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1上限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>到</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>選取 %1 / %2 個樣本（%3%）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>依色彩選取(&amp;L)…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>開啟檔案</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>轉換成HSI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>轉回RGB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>開啟檔案失敗!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>錯誤</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>請先開啟檔案</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>其他圖片</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowKeys</name>
    <message>
        <source>說明</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>關閉</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h3&gt;HSI 色彩模型&lt;/h3&gt;&lt;p&gt;&lt;b&gt;開啟檔案&lt;/b&gt;（Ctrl+O）開啟 JPEG、BMP 或其他圖片，左上角的 %1 × %2 像素放進工作區。&lt;b&gt;轉換成HSI&lt;/b&gt; 由 R、G、B 算出 H、S、I，中間的面板顯示色相；&lt;b&gt;轉回RGB&lt;/b&gt; 由 H、S、I 算回 R、G、B，顯示在右邊的面板；&lt;b&gt;Button4&lt;/b&gt; 把九個點的色相寫進九個小方塊。&lt;/p&gt;&lt;p&gt;I = (R + G + B) / 3，S = 1 − 3·min(R, G, B) / (R + G + B)，H = arccos(((R − G) + (R − B)) / 2 / √((R − G)² + (R − B)(G − B)))，B &amp;gt; G 時 H = 360° − H。&lt;/p&gt;&lt;p&gt;面板上按右鍵（或以 Tab 選取面板後按功能表鍵或 Shift+F10）可選擇檢視方式、標示九點、另存新檔（Ctrl+S）與複製（Ctrl+C）。滑鼠所指的樣本顯示在按鈕下方。&lt;/p&gt;&lt;p&gt;完整的說明見 README（/usr/share/doc/hsi-demo/README.md.gz）與 man hsi-demo。&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowTools</name>
    <message numerus="yes">
        <source>（一次只開啟一個檔案：其餘 %n 個未開啟）</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkspaceStatus</name>
    <message>
        <source>使用左上角位於 (%1, %2) 的 %3 × %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整張縮放為 %1 × %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用左上角 %1 × %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1，%2 × %3，%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>。注意：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已取消開啟（各平面為 255）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>開啟失敗：%1（各平面為 255，左圖仍為先前的圖片）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已轉換成HSI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已由HSI轉回RGB。%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已轉回RGB，但 H、S、I 不是由轉換成HSI 算出的，結果沒有意義。%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工作區：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>尚未載入圖片（各平面為 0）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不變 %1，差 1：%2，差 2：%3，差 3 以上：%4，最大差 %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>往返：%1；精確往返：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已調整：色相 %1°，飽和度 ×%2，強度 ×%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，強度已等化</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1；沒有樣本超出 RGB 範圍</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1；%2 個樣本超出 RGB 範圍，已截到 0–255</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已由調整過的 H、S、I 轉回RGB：超出 0–255 的值照原來的算法只留低八位，往返的比較沒有意義</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
