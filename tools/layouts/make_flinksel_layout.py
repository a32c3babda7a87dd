#!/usr/bin/env python3
"""Writes resources/layouts/FLinkSel.layout, the link selection dialog.

A lower-triangular grid of latching buttons per side: one row box per
channel, one button per channel at or above the row's own. Every box is a
see-through container without frame or caption; the column labels and the
buttons' captions name each side and channel. Run it after
changing the arrangement and commit its output:

    tools/layouts/make_flinksel_layout.py > resources/layouts/FLinkSel.layout
"""

import sys

sys.dont_write_bytecode = True  # leave no compiled copy of the writer in the source tree
from layout_writer import BUTTON_FACES, SEE_THROUGH_BOX, Obj, layout_text  # noqa: E402

INPUTS = ["A", "B", "C", "D"]
OUTPUTS = [str(n) for n in range(1, 9)]

BUTTON_W, BUTTON_H, PITCH, ROW_H = 46, 22, 50, 28
BOX_COLOR = "=$00404040"


def box_size(names):
    return 12 + PITCH * len(names), 38 + ROW_H * len(names)


# The handler of each row, bound to every button of the row; the rows of
# InA and Out1 hold one button and need none.
def handler(side, names, r):
    if r == 0:
        return {}
    last = names[r] if r == len(names) - 1 else names[0]
    return {"OnClick": "=rzb%sLink%s%sClick" % (names[r], side, last)}


def row_box(side, names, r, width):
    row = names[r]
    # One row box keeps "LinlSel", the name it has always had.
    name = ("rzgLinlSel%s%s" if side == "In" and row == "D" else "rzgLinkSel%s%s") % (side, row)
    box = Obj(name, "TRzGroupBox", Left=4, Top=32 + ROW_H * r, Width=width - 8, Height=ROW_H, **SEE_THROUGH_BOX,
              Color=BOX_COLOR)
    for h in range(r + 1):
        down = {"Down": True} if h == r else {}
        box.add(Obj("rzb%sLink%s%s" % (row, side, names[h]), "TRzBmpButton", Left=2 + PITCH * h, Top=3,
                    Width=BUTTON_W, Height=BUTTON_H, Caption=side + row, Tag=h, GroupIndex=1, **down,
                    **handler(side, names, r), **BUTTON_FACES))
    return box


def side_box(side, names, left, top):
    width, height = box_size(names)
    box = Obj("rzgLinkSel" + side, "TRzGroupBox", Left=left, Top=top, Width=width, Height=height,
              **SEE_THROUGH_BOX, Color=BOX_COLOR, Font__Color="=clWhite")
    for h, name in enumerate(names):
        box.add(Obj("lbLinkSel%s%s" % (side, name), "TLabel", Left=6 + PITCH * h, Top=16, Width=BUTTON_W, Height=14,
                    AutoSize=False, Alignment="=taCenter", Transparent=True, Caption=side + name,
                    Font__Color="=clWhite"))
    return box.extend(row_box(side, names, r, width) for r in range(len(names)))


def form():
    in_w = box_size(INPUTS)[0]
    out_w, out_h = box_size(OUTPUTS)
    width = 8 + in_w + 8 + out_w + 8
    height = 8 + out_h + 52
    f = Obj("fmLinkSel", "TfmLinkSel", ClientWidth=width, ClientHeight=height, Caption="Link Selection",
            Color="=$00503C28", BorderStyle="=bsDialog", BorderIcons="=[]", Position="=poScreenCenter",
            OnShow="=FormShow")
    f.add(side_box("In", INPUTS, 8, 8))
    f.add(side_box("Out", OUTPUTS, 8 + in_w + 8, 8))
    for name, caption, left in (("bnSet", "Set", width // 2 - 100), ("bnExit", "Exit", width // 2 + 20)):
        f.add(Obj(name, "TRzBmpButton", Left=left, Top=height - 42, Width=80, Height=30, Caption=caption,
                  OnClick="=%sClick" % name, **BUTTON_FACES))
    return f


if __name__ == "__main__":
    sys.stdout.write(layout_text(form(), "The link selection dialog. Written by tools/layouts/make_flinksel_layout.py;"
                                         " edit the script, not this file."))
