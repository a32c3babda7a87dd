#!/usr/bin/env python3
"""Writes resources/layouts/FRs232Code.layout and FRs232CodeEnglish.layout, the two windows of
the control-code document for outside controllers (Chinese and English editions).

Each window is a column of a rich-text label (630 x 1400 at 50, 24) and ten table pictures
(tools/art draws them). The label's words sit in the gaps between the pictures. Every
paragraph has an exact line height (RTF \\sl with a negative value), so a line takes the same
pixels whatever font draws it, and blank paragraphs of exact heights move the words into
their gaps. Run it after changing the words or the places and commit its output:

    tools/layouts/make_rs232_layouts.py resources/layouts
"""

import os
import sys

sys.dont_write_bytecode = True  # leave no compiled copy of the writer in the source tree
from layout_writer import Obj, layout_text  # noqa: E402

LABEL_TOP = 24
LABEL_HEIGHT = 1400
FIRST_LINE = LABEL_TOP + 1     # the label draws its document one pixel in
LINE = 18                      # pixels of one line of words (10-point letters)
MARGIN = 2                     # free pixels at least between words and a picture
TWIPS_PER_PIXEL = 15

# Latin letters and digits, and the face of the Chinese characters (their own font, so the
# package can name it as a dependency).
FONTS = ["Liberation Sans", "Droid Sans Fallback"]

HEIGHTS = [113, 81, 70, 68, 99, 99, 99, 80, 98, 93]
TOPS = {
    "zh": [72, 224, 363, 508, 636, 780, 932, 1121, 1270, 1415],
    "en": [72, 208, 363, 508, 648, 792, 940, 1145, 1294, 1427],
}

# The words of the document, one list of lines per gap: before picture 1, then after each of
# pictures 1 to 9 (what that picture shows). A line starting with "#" is a heading (bold).
WORDS = {
    "en": [
        ["#RS232 control code for outside controllers",
         "A controller drives the processor over RS232 with the 9-byte packets below."],
        ["Leave at least 20 ms between packets. Byte 2 is the processor's device ID, 1 by default."],
        ["CMD 0x41 sends + or - to one channel: Data1 is In/Out (0 an input, 1 an output),",
         "Data2 the channel 0-7 and Data3 the sign, 0 for + and 1 for -.",
         "The processor applies the + or - to that input or output channel."],
        ["CMD 0x42 sends No or Yes to one channel: Data1 is In/Out (0 an input, 1 an output),",
         "Data2 the channel 0-7 and Data3 the answer, 0 for No and 1 for Yes.",
         "The processor sets that input or output channel to No or Yes."],
        ["CMD 0x43 recalls a preset: Data1 is 0 for a factory (F) and 1 for a user (U) preset,",
         "Data2 the preset number 0-30, and Data3 is 0x30.",
         "The processor loads that preset."],
        ["CMD 0x44 gives channel 0-7 (Data1) a volume, a 16-bit number: Data2 carries its high",
         "byte, Data3 its low byte. The processor sets that channel's volume."],
        ["CMD 0x45 carries the same three bytes: the channel 0-7, then the volume's high and",
         "low byte. The processor sets that channel's volume."],
        ["CMD 0x48 names one channel: Data1 is In/Out (0 an input, 1 an output), Data2 the",
         "channel 0-7, and Data3 is always 0x30.",
         "The processor carries the command out on that input or output channel."],
        ["CMD 0x49 is built as CMD 0x48: Data1 is In/Out (0 an input, 1 an output), Data2 the",
         "channel 0-7, and Data3 is always 0x30.",
         "The processor carries the command out on that input or output channel."],
        ["CMD 0x4A carries no values: Data1 to Data3 are all 0x30. The port's settings follow."],
    ],
    "zh": [
        ["#外部控制器的 RS232 控制代码",
         "外部控制器通过 RS232 口，用下面的 9 字节数据包控制处理器。"],
        ["两个数据包之间至少间隔 20 ms。字节 2 是处理器的设备 ID，默认为 1。"],
        ["CMD 0x41 对一个通道发送 + 或 -：Data1 为 In/Out（0 输入，1 输出），",
         "Data2 为通道 0-7，Data3 为符号，0 表示 +，1 表示 -。",
         "处理器对该输入或输出通道执行 + 或 -。"],
        ["CMD 0x42 对一个通道发送 No 或 Yes：Data1 为 In/Out（0 输入，1 输出），",
         "Data2 为通道 0-7，Data3 为 0（No）或 1（Yes）。",
         "处理器把该输入或输出通道设为 No 或 Yes。"],
        ["CMD 0x43 调用预置：Data1 为 0（工厂预置 F）或 1（用户预置 U），",
         "Data2 为预置号 0-30，Data3 为 0x30。",
         "处理器载入该预置。"],
        ["CMD 0x44 设置通道 0-7（Data1）的音量，音量为 16 位数：Data2 为高字节，",
         "Data3 为低字节。处理器把该通道的音量设为此值。"],
        ["CMD 0x45 的三个数据字节与 CMD 0x44 相同：通道 0-7，然后是音量的高字节",
         "和低字节。处理器把该通道的音量设为此值。"],
        ["CMD 0x48 指定一个通道：Data1 为 In/Out（0 输入，1 输出），Data2 为通道 0-7，",
         "Data3 固定为 0x30。",
         "处理器对该输入或输出通道执行此命令。"],
        ["CMD 0x49 的结构与 CMD 0x48 相同：Data1 为 In/Out（0 输入，1 输出），",
         "Data2 为通道 0-7，Data3 固定为 0x30。",
         "处理器对该输入或输出通道执行此命令。"],
        ["CMD 0x4A 不带数值：Data1 至 Data3 都是 0x30。",
         "串口的通讯参数如下。"],
    ],
}

WINDOWS = {
    "zh": dict(file="FRs232Code.layout", name="fmRs232Code", cls="TfmRs232Code",
               caption="232\u901a\u8baf\u534f\u8bae\u63a7\u5236\u4ee3\u7801", width=745, height=671,
               last="rs232-page-10-zh.png"),
    "en": dict(file="FRs232CodeEnglish.layout", name="fmRs232CodeEnglish", cls="TfmRs232CodeEnglish",
               caption="RS232 Protocal Code", width=754, height=662, last="rs232-page-10-en.png"),
}


def chinese(ch):
    return ord(ch) >= 0x2E80


def rtf_text(text):
    """The text in runs of the Latin font (\\f0) and the Chinese one (\\f1)."""
    out, font = [], None
    for ch in text:
        wanted = 1 if chinese(ch) else 0
        if wanted != font:
            out.append("\\f%d " % wanted)
            font = wanted
        code = ord(ch)
        if ch in "\\{}":
            out.append("\\" + ch)
        elif code < 128:
            out.append(ch)
        else:
            out.append("\\u%d?" % (code - 65536 if code > 32767 else code))
    return "".join(out)


def paragraph(pixels, body=""):
    return "\\pard\\sl-%d\\slmult0 %s\\par " % (pixels * TWIPS_PER_PIXEL, body)


def gaps(lang):
    """The free spans of the label's column: above picture 1 and between the pictures."""
    tops = TOPS[lang]
    bottom = LABEL_TOP + LABEL_HEIGHT - 1
    return [(LABEL_TOP, tops[0])] + [(tops[i] + HEIGHTS[i], min(tops[i + 1], bottom)) for i in range(9)]


def document(lang):
    parts = ["{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 %s;}{\\f1 %s;}}{\\colortbl;\\red30\\green50\\blue90;}"
             % tuple(FONTS)]
    y = FIRST_LINE
    for (start, end), lines in zip(gaps(lang), WORDS[lang]):
        height = len(lines) * LINE
        if height + 2 * MARGIN > end - start:
            raise SystemExit("%s: %d lines do not fit the gap %d-%d" % (lang, len(lines), start, end))
        top = start + (end - start - height) // 2
        if top > y:
            parts.append(paragraph(top - y))
        y = top
        for line in lines:
            if line.startswith("#"):
                parts.append(paragraph(LINE, "\\fs20\\b\\cf1 %s\\b0\\cf0" % rtf_text(line[1:])))
            else:
                parts.append(paragraph(LINE, "\\fs20 %s" % rtf_text(line)))
            y += LINE
    parts.append("}")
    return "".join(parts)


def layout(lang):
    w = WINDOWS[lang]
    f = Obj(w["name"], w["cls"], Width=w["width"], Height=w["height"], Caption=w["caption"], Color="=clWindow",
            BorderStyle="=bsSizeable", Position="=poDesktopCenter", AutoScroll=True, KeyPreview=True,
            OnKeyDown="=FormKeyDown", OnResize="=FormResize", OnClose="=FormClose", OnShow="=FormShow")
    f.add(Obj("RTFLabel", "TRTFLabel", Left=50, Top=LABEL_TOP, Width=630, Height=LABEL_HEIGHT, Transparent=True,
              WordWrap=False, RichText=document(lang)))
    for i, (top, height) in enumerate(zip(TOPS[lang], HEIGHTS)):
        picture = w["last"] if i == 9 else "rs232-page-%d.png" % (i + 1)
        f.add(Obj("AdvOfficeImage%d" % (i + 1), "TAdvOfficeImage", Left=50, Top=top, Width=630, Height=height,
                  Picture=picture))
    return layout_text(f, "The control-code document for outside controllers. Written by"
                          " tools/layouts/make_rs232_layouts.py.")


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "resources/layouts"
    for lang in ("zh", "en"):
        with open(os.path.join(folder, WINDOWS[lang]["file"]), "w", encoding="utf-8") as f:
            f.write(layout(lang))
