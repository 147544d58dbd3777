<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_TW">
<context>
    <name>AdjustPanel</name>
    <message>
        <source>調整 HSI</source>
        <translation>Adjust HSI</translation>
    </message>
    <message>
        <source>色相旋轉(&amp;H)</source>
        <translation>&amp;Hue rotation</translation>
    </message>
    <message>
        <source>色相旋轉</source>
        <translation>hue rotation</translation>
    </message>
    <message>
        <source>飽和度 ×(&amp;S)</source>
        <translation>&amp;Saturation ×</translation>
    </message>
    <message>
        <source>飽和度倍數</source>
        <translation>saturation factor</translation>
    </message>
    <message>
        <source>強度 ×(&amp;I)</source>
        <translation>&amp;Intensity ×</translation>
    </message>
    <message>
        <source>強度倍數</source>
        <translation>intensity factor</translation>
    </message>
    <message>
        <source>強度直方圖等化(&amp;E)</source>
        <translation>&amp;Equalize intensity</translation>
    </message>
    <message>
        <source>重設(&amp;R)</source>
        <translation>&amp;Reset</translation>
    </message>
    <message>
        <source>關閉(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>%1°</source>
        <translation>%1°</translation>
    </message>
    <message>
        <source>×%1</source>
        <translation>×%1</translation>
    </message>
    <message>
        <source>每次調整都從轉換成HSI的結果重新開始，再由 H、S、I 重建 R、G、B（超出 0–255 的值截到 0 或 255）。</source>
        <translation>Every change starts again from what To HSI computed, then rebuilds R, G, B from H, S, I (values beyond 0–255 are clamped to 0 or 255).</translation>
    </message>
    <message>
        <source>請先按「轉換成HSI」：調整從轉換的結果開始。</source>
        <translation>Click To HSI first: the adjustments start from what it computes.</translation>
    </message>
    <message>
        <source>調整 HSI(&amp;A)…</source>
        <translation>&amp;Adjust HSI…</translation>
    </message>
</context>
<context>
    <name>ColourPlot</name>
    <message>
        <source>色彩分佈</source>
        <translation>Colour distribution</translation>
    </message>
    <message>
        <source>色相–飽和度圓盤：角度是 H（0° 在右，逆時針），離圓心的距離是 S</source>
        <translation>Hue–saturation disc: the angle is H (0° to the right, counter-clockwise), the distance from the centre is S</translation>
    </message>
    <message>
        <source>H（色相）：360 格，每格 1°；最高一格 %1 個樣本</source>
        <translation>H (hue): 360 bins of 1°; the highest holds %1 samples</translation>
    </message>
    <message>
        <source>S（飽和度）：100 格，每格 0.01，S = 1 在最後一格；最高一格 %1 個樣本</source>
        <translation>S (saturation): 100 bins of 0.01, S = 1 in the last; the highest holds %1 samples</translation>
    </message>
    <message>
        <source>I（強度）：256 格；最高一格 %1 個樣本</source>
        <translation>I (intensity): 256 bins; the highest holds %1 samples</translation>
    </message>
    <message>
        <source>游標移到圓盤上，會在各面板上標出那裡的樣本；拖曳可框選一段色相與飽和度，按一下或 Esc 清除。</source>
        <translation>Move the pointer over the disc to pick out the samples there on the panels; drag to choose a range of hue and saturation; click or Esc clears it.</translation>
    </message>
    <message>
        <source>游標處 H ≈ %1°、S ≈ %2：附近 %3 個樣本，已在各面板上標出</source>
        <translation>At the pointer H ≈ %1°, S ≈ %2: %3 samples nearby, picked out on the panels</translation>
    </message>
    <message>
        <source>框選 H 從 %1° 到 %2°、S 從 %3 到 %4：%5 個樣本，已在各面板上標出</source>
        <translation>Chosen H from %1° to %2°, S from %3 to %4: %5 samples, picked out on the panels</translation>
    </message>
    <message>
        <source>H、S、I 還不是由轉換成HSI 算出的：按「轉換成HSI」後，這裡才是圖片的顏色。</source>
        <translation>H, S, I were not computed by To HSI yet: after To HSI, this shows the picture&apos;s colours.</translation>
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
        <translation>usage: hsi-demo [--lang LANG] [FILE]
A window that shows a picture in the HSI colour model (hue, saturation, intensity).
  FILE         open this picture once the window is up (as a drop on the window does)
  --lang LANG  the window&apos;s language: zh_TW (the default) or en
  --help       print this and end
  --version    print the version and end
hsi-cli runs the same commands from a shell.
</translation>
    </message>
</context>
<context>
    <name>ExplainPanel</name>
    <message>
        <source>工作區的紅色</source>
        <translation>the workspace&apos;s red</translation>
    </message>
    <message>
        <source>工作區的綠色</source>
        <translation>the workspace&apos;s green</translation>
    </message>
    <message>
        <source>工作區的藍色</source>
        <translation>the workspace&apos;s blue</translation>
    </message>
    <message>
        <source>分子</source>
        <translation>numerator</translation>
    </message>
    <message>
        <source>((R − G) + (R − B)) × 0.5 = ((%1 − %2) + (%1 − %3)) × 0.5</source>
        <translation>((R − G) + (R − B)) × 0.5 = ((%1 − %2) + (%1 − %3)) × 0.5</translation>
    </message>
    <message>
        <source>(R − G)² + (R − B)(G − B) = (%1 − %2)² + (%1 − %3)(%2 − %3)</source>
        <translation>(R − G)² + (R − B)(G − B) = (%1 − %2)² + (%1 − %3)(%2 − %3)</translation>
    </message>
    <message>
        <source>√%1</source>
        <translation>√%1</translation>
    </message>
    <message>
        <source>比值</source>
        <translation>ratio</translation>
    </message>
    <message>
        <source>d = 0（灰色）：不計算</source>
        <translation>d = 0 (gray): not computed</translation>
    </message>
    <message>
        <source>分子 / √d = %1 / %2</source>
        <translation>numerator / √d = %1 / %2</translation>
    </message>
    <message>
        <source>θ（度）</source>
        <translation>θ (degrees)</translation>
    </message>
    <message>
        <source>d = 0：取 θ = 0</source>
        <translation>d = 0: θ taken as 0</translation>
    </message>
    <message>
        <source>arccos(%1) × 180 / π，π = 3.1416</source>
        <translation>arccos(%1) × 180 / π, π = 3.1416</translation>
    </message>
    <message>
        <source>規則</source>
        <translation>rule</translation>
    </message>
    <message>
        <source>B &gt; G 時 H = 360° − θ，否則 H = θ</source>
        <translation>H = 360° − θ where B &gt; G, H = θ otherwise</translation>
    </message>
    <message>
        <source>H（度）</source>
        <translation>H (degrees)</translation>
    </message>
    <message>
        <source>360 − θ = 360 − %1</source>
        <translation>360 − θ = 360 − %1</translation>
    </message>
    <message>
        <source>θ = %1</source>
        <translation>θ = %1</translation>
    </message>
    <message>
        <source>最小值</source>
        <translation>minimum</translation>
    </message>
    <message>
        <source>min(R, G, B) = min(%1, %2, %3)</source>
        <translation>min(R, G, B) = min(%1, %2, %3)</translation>
    </message>
    <message>
        <source>和</source>
        <translation>sum</translation>
    </message>
    <message>
        <source>R + G + B = %1 + %2 + %3</source>
        <translation>R + G + B = %1 + %2 + %3</translation>
    </message>
    <message>
        <source>和 = 0（黑色）：取 S = 0</source>
        <translation>sum = 0 (black): S taken as 0</translation>
    </message>
    <message>
        <source>1 − 3 × 最小值 / 和 = 1 − 3 × %1 / %2</source>
        <translation>1 − 3 × minimum / sum = 1 − 3 × %1 / %2</translation>
    </message>
    <message>
        <source>I（實數）</source>
        <translation>I (real)</translation>
    </message>
    <message>
        <source>和 / 3 = %1 / 3</source>
        <translation>sum / 3 = %1 / 3</translation>
    </message>
    <message>
        <source>捨去 %1 的小數</source>
        <translation>%1 with its fraction dropped</translation>
    </message>
    <message>
        <source>I × (1 − S) = %1 × (1 − %2)</source>
        <translation>I × (1 − S) = %1 × (1 − %2)</translation>
    </message>
    <message>
        <source>I × (1 + S × cos a / cos(60° − a)) = %1 × (1 + %2 × %3 / %4)</source>
        <translation>I × (1 + S × cos a / cos(60° − a)) = %1 × (1 + %2 × %3 / %4)</translation>
    </message>
    <message>
        <source>3 × I − (%1 + %2) = 3 × %3 − (%4 + %5)</source>
        <translation>3 × I − (%1 + %2) = 3 × %3 − (%4 + %5)</translation>
    </message>
    <message>
        <source>扇區</source>
        <translation>sector</translation>
    </message>
    <message>
        <source>H ≥ 240°（或不是數）</source>
        <translation>H ≥ 240° (or not a number)</translation>
    </message>
    <message>
        <source>紅—綠</source>
        <translation>red–green</translation>
    </message>
    <message>
        <source>綠—藍</source>
        <translation>green–blue</translation>
    </message>
    <message>
        <source>藍—紅</source>
        <translation>blue–red</translation>
    </message>
    <message>
        <source>a（度）</source>
        <translation>a (degrees)</translation>
    </message>
    <message>
        <source>H = %1</source>
        <translation>H = %1</translation>
    </message>
    <message>
        <source>H − 120° = %1 − 120</source>
        <translation>H − 120° = %1 − 120</translation>
    </message>
    <message>
        <source>H − 240° = %1 − 240</source>
        <translation>H − 240° = %1 − 240</translation>
    </message>
    <message>
        <source>%1（單精度）</source>
        <translation>%1 (single precision)</translation>
    </message>
    <message>
        <source>%1（存入）</source>
        <translation>%1 (stored)</translation>
    </message>
    <message>
        <source>捨去 %1 的小數，取整數的低 8 位</source>
        <translation>%1 with its fraction dropped, the low 8 bits of the whole number</translation>
    </message>
    <message>
        <source>樣本點 #%1：(%2, %3)</source>
        <translation>pinned sample #%1: (%2, %3)</translation>
    </message>
    <message>
        <source>游標下的樣本 (%1, %2)</source>
        <translation>the sample under the pointer (%1, %2)</translation>
    </message>
    <message>
        <source>把游標移到任一面板的圖片上，或在樣本點表中選一列。</source>
        <translation>Move the pointer over any panel&apos;s picture, or choose a row of the pinned samples&apos; table.</translation>
    </message>
    <message>
        <source>正向（轉換成HSI）：由工作區的 R、G、B 算出 H、S、I</source>
        <translation>Forward (To HSI): H, S, I from the workspace&apos;s R, G, B</translation>
    </message>
    <message>
        <source>反向（轉回RGB）：由工作區的 H = %1°、S = %2、I = %3 算回 R、G、B</source>
        <translation>Back (Back to RGB): R, G, B from the workspace&apos;s H = %1°, S = %2, I = %3</translation>
    </message>
    <message>
        <source>π 取 3.1416，以單精度存放（3.14159989…），比真正的 π 大一點：所以純綠 (0, 255, 0) 的 θ 是 119.9997°，不是 120°。</source>
        <translation>π is taken as 3.1416, held in single precision (3.14159989…), a little more than the true π: that is why pure green (0, 255, 0) has θ = 119.9997°, not 120°.</translation>
    </message>
    <message>
        <source>這是灰色（R = G = B，所以 d = 0）：色相沒有定義，程式不算比值與 arccos，取 θ = 0，所以 H = 0。</source>
        <translation>This is a gray (R = G = B, so d = 0): the hue is undefined; the program computes neither the ratio nor the arccos and takes θ = 0, so H = 0.</translation>
    </message>
    <message>
        <source>這是黑色（和 = 0）：程式不做除法，取 S = 0。</source>
        <translation>This is black (sum = 0): the program does not divide and takes S = 0.</translation>
    </message>
    <message>
        <source>H、S、I 還不是由轉換成HSI 算出的：反向部分照樣用工作區裡現在的值。</source>
        <translation>H, S, I were not computed by To HSI yet: the way back uses what the workspace holds now all the same.</translation>
    </message>
    <message>
        <source>同一樣本在其他模型：HSV 的 V = %1、S = %2；HSL 的 L = %3、S = %4。I 是三者的平均，V 是最大值，L 是最大與最小的中間。</source>
        <translation>The same sample in the other models: HSV&apos;s V = %1, S = %2; HSL&apos;s L = %3, S = %4. I is the mean of the three, V the largest, L halfway between the largest and the smallest.</translation>
    </message>
    <message>
        <source>量</source>
        <translation>quantity</translation>
    </message>
    <message>
        <source>算式</source>
        <translation>Working</translation>
    </message>
    <message>
        <source>值</source>
        <translation>value</translation>
    </message>
    <message>
        <source>正向算式</source>
        <translation>the working forward</translation>
    </message>
    <message>
        <source>反向算式</source>
        <translation>the working back</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Out of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An unexpected error occurred</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture file %1 has no extension, and the extension tells the kind of picture (known: %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown picture file extension (.%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory for a picture of %1 x %2 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write a file with no name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open file %1. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read file %1. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File %1 is too large for a picture (more than %2 MiB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is a pipe or a socket, not a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read file %1. It is a device with no data ready (a terminal, for one), not a picture file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG picture of %1 x %2 pixels is too large to decode: it would need more than %3 MiB of working memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG error #%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG picture has %1 colour components; only 1 (gray), 3 (colour) or 4 (CMYK) can be shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG picture of %1 x %2 pixels is too large (at most %3 pixels)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The region with its top-left at (%1, %2) lies outside the picture, which is %3 x %4 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Broken pipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot encode the picture as %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ends early: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>row %1 is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rows %1 to %2 are missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a JPEG picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a Windows bitmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a PNG picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a GIF picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a TIFF picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a WebP picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a HEIF picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an AVIF picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the %1 picture %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a %1 picture but %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its picture of %1 x %2 pixels is too large (more than %3 MiB of pixels)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is not enough memory to decode it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>libjpeg fills in what is missing (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: libjpeg warns: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the bitmap %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is an OS/2 bitmap array, which this program does not read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is an OS/2 icon or pointer, which this program does not read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a Windows bitmap but %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a Windows bitmap (it does not start with &quot;BM&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alpha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its bit fields give %1 no bits (all its masks must be set)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its %1 mask %2 lies outside its %3-bit pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its %1 mask %2 is not one run of bits, as the format requires</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its %1 mask %2 overlaps another channel&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is cut short inside its %1 (%2 of %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its info header has a size of %1, which no kind of bitmap has (12, 16 to 64, 108 or 124)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its width is %1 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its height is %1 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its planes field is %1, where a bitmap has 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is coded as %1 at %2 bits a pixel, where that coding takes %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 or %2 bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has %1 bits a pixel, which no bitmap has (1, 2, 4, 8, 16, 24, 32 or 64)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is an OS/2 bitmap compressed with Huffman 1D, which this program does not read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bit fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bit fields with alpha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a CMYK bitmap (compression %1), a kind only printers&apos; metafiles use, which this program does not read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its compression method %1 is none that bitmaps have</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its run-length coded rows are said to be stored top row first, which the format does not allow (run-length bitmaps are stored bottom row first)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>colour masks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it carries a colour profile (%1), whose colour transform this program does not apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>embedded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>linked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its palette of %1 colours is more than %2 bits a pixel can index (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is cut short inside its palette (%1 of %2 colours)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its pixel data would start past the end of the file (at byte %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its embedded %1 picture is %2 x %3 pixels, where its header says %4 x %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its embedded %1 picture cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a jump of (%1, %2) goes past the picture&apos;s edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its %1 data is broken: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it goes on past the picture&apos;s last row (its height is %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a run of %1 pixels at (%2, %3) goes past the end of its row (%4 pixels)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is cut short after %1 bytes, before its first row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the last of its 7 interlaced passes is incomplete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>passes %1 to 7 of its 7 interlaced passes are missing or incomplete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its IHDR chunk gives %1, where PNG allows %2: the file is damaged or not a PNG picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its %1 chunk fails its CRC check: the file is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (libspng: %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it does not start with PNG&apos;s signature: it is not a PNG picture, or its first bytes are damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a width of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 to 2147483647 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a height of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a bit depth of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1, 2, 4, 8 or 16, as its colour type takes them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>colour type %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0, 2, 3, 4 or 6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>compression method %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>filter method %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>interlace method %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 or 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its IHDR chunk has the wrong length: the file is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its first chunk is not IHDR: the file is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a chunk fails its CRC check: the file is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its chunks are out of order, or its image data (IDAT) is missing: the file is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a chunk has an impossible length: the file is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a chunk has a type that is not four letters: the file is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has a critical chunk of a kind this program does not know, so it cannot be shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a chunk is larger than this program takes (64 MiB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its image data (IDAT) holds fewer rows than the picture has: the file is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its compressed image data (IDAT) is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a row of its image data has an unknown filter type: the file is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a palette picture without a palette (PLTE): the file is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a pixel&apos;s palette index is past the end of its palette: the file is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its size is more than this system can decode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has two chunks of a kind a PNG has once: the file is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG error: %1 (the file is damaged)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (libheif: %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is cut short: its data ends before the parts its headers point to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is cut short or damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is damaged or not a valid picture of its kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a HEIF or AVIF picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it uses a feature this build of libheif cannot decode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its coded picture cannot be decoded: it is damaged, or coded in a way the decoder does not take</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it asks for more memory than libheif&apos;s safety limits allow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>libheif cannot read it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a HEIF or AVIF picture but %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its primary image has no pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its picture of %1 x %2 pixels is too large to decode: it would need more than %3 MiB of working memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>libheif gave its picture in a form this program does not expect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a decoding warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this system has no reader for %1 pictures (Qt&apos;s image plugin for them is not installed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a %1 picture (its first bytes are not those of %1 files)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its picture of %1 x %2 pixels is too large for Qt&apos;s reader (more than %3 MiB of pixels)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its data cannot be decoded: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a kind of %1 file that Qt&apos;s reader does not take</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its data is damaged or cut short, and Qt&apos;s reader cannot decode it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qt&apos;s reader cannot decode it (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the rest of its picture is missing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PanelMenus</name>
    <message>
        <source>標示九點</source>
        <translation>Mark the nine points</translation>
    </message>
    <message>
        <source>比較</source>
        <translation>Compare</translation>
    </message>
</context>
<context>
    <name>PanelView</name>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>H 色環</source>
        <translation>H wheel</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>誤差</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>V</source>
        <translation>V</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>S (HSV)</source>
        <translation>S (HSV)</translation>
    </message>
    <message>
        <source>S (HSL)</source>
        <translation>S (HSL)</translation>
    </message>
    <message>
        <source>選取</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>精確重建</source>
        <translation>Exact rebuild</translation>
    </message>
</context>
<context>
    <name>PictureCommands</name>
    <message>
        <source>沒有圖片可儲存</source>
        <translation>No picture to save</translation>
    </message>
    <message>
        <source>另存新檔</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>沒有圖片可複製</source>
        <translation>No picture to copy</translation>
    </message>
    <message>
        <source>另存新檔…</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>複製</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>選取區域…</source>
        <translation>Select Region…</translation>
    </message>
    <message>
        <source>整張縮放</source>
        <translation>Fit Whole</translation>
    </message>
    <message>
        <source>PNG 圖片 (*.png);;BMP 圖片 (*.bmp);;JPEG 圖片 (*.jpg *.jpeg)</source>
        <translation>PNG pictures (*.png);;BMP pictures (*.bmp);;JPEG pictures (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>原圖</source>
        <translation>source</translation>
    </message>
    <message>
        <source>無法以副檔名「%1」儲存：可用的是 .png、.bmp、.jpg 或 .jpeg（沒有副檔名時存成 PNG）</source>
        <translation>Cannot save with the extension &quot;%1&quot;: .png, .bmp, .jpg or .jpeg can be used (no extension: PNG)</translation>
    </message>
</context>
<context>
    <name>PointerReadout</name>
    <message>
        <source>  （灰色：色相未定義，取 0）</source>
        <translation>  (gray: the hue is undefined, taken as 0)</translation>
    </message>
    <message>
        <source>此處無圖片</source>
        <translation>No picture here</translation>
    </message>
    <message>
        <source>R %1  G %2  B %3</source>
        <translation>R %1  G %2  B %3</translation>
    </message>
    <message>
        <source>H %1°  S %2  I %3</source>
        <translation>H %1°  S %2  I %3</translation>
    </message>
    <message>
        <source>(%1, %2)</source>
        <translation>(%1, %2)</translation>
    </message>
    <message>
        <source>  →  </source>
        <translation>  →  </translation>
    </message>
    <message>
        <source>尚未轉換：H、S、I 不是由這些 R、G、B 算出的</source>
        <translation>not converted yet: H, S, I were not computed from these R, G, B</translation>
    </message>
    <message>
        <source>  （H、S、I 不是由轉換成HSI 算出的，結果沒有意義）</source>
        <translation>  (H, S, I were not computed by To HSI: the result is meaningless)</translation>
    </message>
    <message>
        <source>  （H、S、I 由先前的 R、G、B 算出）</source>
        <translation>  (H, S, I computed from earlier R, G, B)</translation>
    </message>
    <message>
        <source>此面板顯示  %1</source>
        <translation>This panel shows  %1</translation>
    </message>
    <message>
        <source>  （H、S、I 已調整，R、G、B 由它們重建）</source>
        <translation>  (H, S, I adjusted, R, G, B rebuilt from them)</translation>
    </message>
</context>
<context>
    <name>RegionDialog</name>
    <message>
        <source>選取區域</source>
        <translation>Select Region</translation>
    </message>
    <message>
        <source>圖片 %1，框的左上角在 (%2, %3)</source>
        <translation>Picture %1, the frame&apos;s top-left corner at (%2, %3)</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>SamplePins</name>
    <message>
        <source>樣本點</source>
        <translation>Pinned samples</translation>
    </message>
    <message>
        <source>%1 / %2 個樣本點。在任一面板上按左鍵即可釘選。</source>
        <translation>%1 / %2 pinned samples. A left click on any panel pins one.</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>全部移除</source>
        <translation>Remove all</translation>
    </message>
    <message>
        <source>複製</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>另存 CSV…</source>
        <translation>Save CSV…</translation>
    </message>
    <message>
        <source>釘選</source>
        <translation>Pin</translation>
    </message>
    <message>
        <source>另存 CSV</source>
        <translation>Save CSV</translation>
    </message>
    <message>
        <source>已有 %1 個樣本點：請先在樣本點表中移除一個</source>
        <translation>There are %1 pinned samples already: remove one from the table first</translation>
    </message>
</context>
<context>
    <name>SelectPanel</name>
    <message>
        <source>依色彩選取</source>
        <translation>Select by Colour</translation>
    </message>
    <message>
        <source>色相 從(&amp;H)</source>
        <translation>&amp;Hue from</translation>
    </message>
    <message>
        <source>色相</source>
        <translation>hue</translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>飽和度 從(&amp;S)</source>
        <translation>&amp;Saturation from</translation>
    </message>
    <message>
        <source>飽和度</source>
        <translation>saturation</translation>
    </message>
    <message>
        <source>強度 從(&amp;I)</source>
        <translation>&amp;Intensity from</translation>
    </message>
    <message>
        <source>強度</source>
        <translation>intensity</translation>
    </message>
    <message>
        <source>點選時色相 ±(&amp;W)</source>
        <translation>Hue ± on a click (&amp;W)</translation>
    </message>
    <message>
        <source>點選時色相範圍的半寬</source>
        <translation>half width of the hue range a click sets</translation>
    </message>
    <message>
        <source>關閉(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>在任一面板上點一下，色相範圍便以該點的色相為中心。色相的起點大於終點時，範圍跨過 0°。</source>
        <translation>A click on any panel centres the hue range on the hue there. When the hue&apos;s start is above its end, the range goes through 0°.</translation>
    </message>
    <message>
        <source>%1下限</source>
        <translation>lowest %1</translation>
    </message>
    <message>
        <source>%1上限</source>
        <translation>highest %1</translation>
    </message>
    <message>
        <source>到</source>
        <translation>to</translation>
    </message>
    <message>
        <source>選取 %1 / %2 個樣本（%3%）</source>
        <translation>Selected %1 / %2 samples (%3%)</translation>
    </message>
    <message>
        <source>依色彩選取(&amp;L)…</source>
        <translation>Se&amp;lect by Colour…</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>開啟檔案</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>轉換成HSI</source>
        <translation>To HSI</translation>
    </message>
    <message>
        <source>轉回RGB</source>
        <translation>Back to RGB</translation>
    </message>
    <message>
        <source>開啟檔案失敗!!</source>
        <translation>Opening the file failed!!</translation>
    </message>
    <message>
        <source>錯誤</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>請先開啟檔案</source>
        <translation>Open a file first</translation>
    </message>
    <message>
        <source>其他圖片</source>
        <translation>Other pictures</translation>
    </message>
</context>
<context>
    <name>WindowKeys</name>
    <message>
        <source>說明</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>關閉</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>&lt;h3&gt;HSI 色彩模型&lt;/h3&gt;&lt;p&gt;&lt;b&gt;開啟檔案&lt;/b&gt;（Ctrl+O）開啟 JPEG、BMP 或其他圖片，左上角的 %1 × %2 像素放進工作區。&lt;b&gt;轉換成HSI&lt;/b&gt; 由 R、G、B 算出 H、S、I，中間的面板顯示色相；&lt;b&gt;轉回RGB&lt;/b&gt; 由 H、S、I 算回 R、G、B，顯示在右邊的面板；&lt;b&gt;Button4&lt;/b&gt; 把九個點的色相寫進九個小方塊。&lt;/p&gt;&lt;p&gt;I = (R + G + B) / 3，S = 1 − 3·min(R, G, B) / (R + G + B)，H = arccos(((R − G) + (R − B)) / 2 / √((R − G)² + (R − B)(G − B)))，B &amp;gt; G 時 H = 360° − H。&lt;/p&gt;&lt;p&gt;面板上按右鍵（或以 Tab 選取面板後按功能表鍵或 Shift+F10）可選擇檢視方式、標示九點、另存新檔（Ctrl+S）與複製（Ctrl+C）。滑鼠所指的樣本顯示在按鈕下方。&lt;/p&gt;&lt;p&gt;完整的說明見 README（/usr/share/doc/hsi-demo/README.md.gz）與 man hsi-demo。&lt;/p&gt;</source>
        <translation>&lt;h3&gt;The HSI colour model&lt;/h3&gt;&lt;p&gt;&lt;b&gt;Open File&lt;/b&gt; (Ctrl+O) opens a JPEG, BMP or other picture; its top-left %1 × %2 pixels go into the workspace. &lt;b&gt;To HSI&lt;/b&gt; computes H, S and I from R, G and B and shows the hue in the middle panel; &lt;b&gt;Back to RGB&lt;/b&gt; computes R, G and B from H, S and I and shows them in the right-hand panel; &lt;b&gt;Button4&lt;/b&gt; writes the hue at nine points into the nine small boxes.&lt;/p&gt;&lt;p&gt;I = (R + G + B) / 3, S = 1 − 3·min(R, G, B) / (R + G + B), H = arccos(((R − G) + (R − B)) / 2 / √((R − G)² + (R − B)(G − B))), and H = 360° − H where B &amp;gt; G.&lt;/p&gt;&lt;p&gt;A right click on a panel (or the menu key or Shift+F10 on a panel chosen with Tab) offers its views, Mark the nine points, Save As (Ctrl+S) and Copy (Ctrl+C). The sample under the pointer is shown below the buttons.&lt;/p&gt;&lt;p&gt;The whole story: the README (/usr/share/doc/hsi-demo/README.md.gz) and man hsi-demo.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>WindowTools</name>
    <message numerus="yes">
        <source>（一次只開啟一個檔案：其餘 %n 個未開啟）</source>
        <translation>
            <numerusform> (one file is opened at a time: the other %n was not opened)</numerusform>
            <numerusform> (one file is opened at a time: the other %n were not opened)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkspaceStatus</name>
    <message>
        <source>使用左上角位於 (%1, %2) 的 %3 × %4</source>
        <translation>the %3 × %4 whose top-left is at (%1, %2) used</translation>
    </message>
    <message>
        <source>整張縮放為 %1 × %2</source>
        <translation>the whole reduced to %1 × %2</translation>
    </message>
    <message>
        <source>使用左上角 %1 × %2</source>
        <translation>top-left %1 × %2 used</translation>
    </message>
    <message>
        <source>%1，%2 × %3，%4</source>
        <translation>%1, %2 × %3, %4</translation>
    </message>
    <message>
        <source>。注意：%1</source>
        <translation>. Note: %1</translation>
    </message>
    <message>
        <source>已取消開啟（各平面為 255）</source>
        <translation>opening cancelled (planes at 255)</translation>
    </message>
    <message>
        <source>開啟失敗：%1（各平面為 255，左圖仍為先前的圖片）</source>
        <translation>opening failed: %1 (planes at 255, the left panel still shows the earlier picture)</translation>
    </message>
    <message>
        <source>已轉換成HSI</source>
        <translation>converted to HSI</translation>
    </message>
    <message>
        <source>已由HSI轉回RGB。%1</source>
        <translation>rebuilt from HSI. %1</translation>
    </message>
    <message>
        <source>已轉回RGB，但 H、S、I 不是由轉換成HSI 算出的，結果沒有意義。%1</source>
        <translation>rebuilt to RGB, but H, S, I were not computed by To HSI: the result is meaningless. %1</translation>
    </message>
    <message>
        <source>工作區：%1</source>
        <translation>Workspace: %1</translation>
    </message>
    <message>
        <source>尚未載入圖片（各平面為 0）</source>
        <translation>no picture loaded yet (planes 0)</translation>
    </message>
    <message>
        <source>不變 %1，差 1：%2，差 2：%3，差 3 以上：%4，最大差 %5</source>
        <translation>unchanged %1, off by 1: %2, off by 2: %3, off by 3 or more: %4, largest difference %5</translation>
    </message>
    <message>
        <source>往返：%1；精確往返：%2</source>
        <translation>Round trip: %1; exact round trip: %2</translation>
    </message>
    <message>
        <source>已調整：色相 %1°，飽和度 ×%2，強度 ×%3</source>
        <translation>adjusted: hue %1°, saturation ×%2, intensity ×%3</translation>
    </message>
    <message>
        <source>，強度已等化</source>
        <translation>, intensity equalized</translation>
    </message>
    <message>
        <source>%1；沒有樣本超出 RGB 範圍</source>
        <translation>%1; no sample out of the RGB gamut</translation>
    </message>
    <message>
        <source>%1；%2 個樣本超出 RGB 範圍，已截到 0–255</source>
        <translation>%1; %2 samples out of the RGB gamut, clamped to 0–255</translation>
    </message>
    <message>
        <source>已由調整過的 H、S、I 轉回RGB：超出 0–255 的值照原來的算法只留低八位，往返的比較沒有意義</source>
        <translation>rebuilt to RGB from adjusted H, S, I: values beyond 0–255 keep only their low eight bits as the button always did, and the round trip&apos;s comparison means nothing</translation>
    </message>
</context>
</TS>
