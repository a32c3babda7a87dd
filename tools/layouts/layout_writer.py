"""The text of a layout resource, shared by the layout scripts in this folder.

A script builds its window as a tree of Obj (name, class, properties in the
order they are written, children in the order they are made) and prints
layout_text(root, comment). Not run by itself.

A property's Python value decides how it is written:
    True, False            True, False
    3, -11, 1.0            as Python writes the number
    "text"                 "text", quoted (see quote)
    "=clWhite"             what follows the "=", as it stands: a name, a set
                           ("=[fsBold]"), a string list (see strings); a
                           text that itself starts with "=" is given as
                           literal(text)
    [dict, dict, ...]      a collection, one item per dict of properties
A "__" in a property's name is written as ".", so that dotted names can be
keyword arguments: Font__Color="=clWhite" is written "Font.Color = clWhite".
"""

ESCAPES = {"\\": "\\\\", '"': '\\"', "\n": "\\n", "\t": "\\t", "\r": "\\r"}


def quote(text):
    """A string in double quotes, with the escapes the layout reader knows."""
    return '"' + "".join(ESCAPES.get(c, c) for c in text) + '"'


def strings(texts):
    """A string list value: ("one", "two")."""
    return "=(" + ", ".join(quote(t) for t in texts) + ")"


def literal(text):
    """A string value written quoted even if it starts with "="."""
    return "=" + quote(text)


def value(v):
    if isinstance(v, bool):
        return "True" if v else "False"
    if isinstance(v, str):
        return v[1:] if v.startswith("=") else quote(v)
    return str(v)


def property_lines(pad, props):
    """Each property a line, a collection its block of items."""
    lines = []
    for k, v in props.items():
        name = k.replace("__", ".")
        if not isinstance(v, list):
            lines.append("%s%s = %s" % (pad, name, value(v)))
            continue
        lines.append("%s%s = <" % (pad, name))
        for item in v:
            lines.append(pad + "  item")
            lines += property_lines(pad + "    ", item)
            lines.append(pad + "  end")
        lines.append(pad + ">")
    return lines


class Obj:
    """One object of a layout: its properties (a dict, or keyword arguments,
    or both: the dict's first) and its children."""

    def __init__(self, name, cls, props=None, **more):
        self.name, self.cls, self.children = name, cls, []
        self.props = dict(props or {})
        self.props.update(more)

    def add(self, child):
        self.children.append(child)
        return child

    def extend(self, children):
        self.children.extend(children)
        return self

    def lines(self, indent=0):
        pad = "  " * indent
        out = ["%sobject %s: %s" % (pad, self.name, self.cls)]
        out += property_lines(pad + "  ", self.props)
        for child in self.children:
            out += child.lines(indent + 1)
        out.append(pad + "end")
        return out


def layout_text(root, *comments):
    """The whole file: comment lines, then the root object and all below it."""
    return "\n".join(["# " + c for c in comments] + root.lines()) + "\n"


# --- looks shared by several windows ------------------------------------------

# A group box as a see-through container: the custom style without frame or caption, its
# parent's background showing through.
SEE_THROUGH_BOX = {"Caption": "", "GroupStyle": "=gsCustom", "Transparent": True}

# The bitmap buttons' faces, drawn by tools/art; the caption white.
BUTTON_FACES = {
    "ShowFocus": False, "ButtonSize": "=bszStretchToButton", "Bitmaps.TransparentColor": "=clTeal",
    "Bitmaps.Up": "button-up.png", "Bitmaps.Down": "button-down.png", "Bitmaps.StayDown": "button-staydown.png",
    "Bitmaps.Hot": "button-hot.png", "Bitmaps.Disabled": "button-disabled.png", "Font.Color": "=clWhite",
}

# Every fader: see-through, no ticks, a thin white-to-black track and a pictured thumb.
FADER_LOOK = {
    "Transparent": True, "Color": "=clNone", "ColorTo": "=clNone", "BorderColor": "=clNone", "ShowFocus": True,
    "TickMark.Style": "=tsNone", "Slider.Size": 3, "Slider.Color": "=clWhite", "Slider.ColorTo": "=clBlack",
    "Slider.Direction": "=gdHorizontal", "Slider.BorderColor": "=clMedGray", "Thumb.Shape": "=tsPointer",
}


def fader_look(upright, disabled_picture=False):
    """FADER_LOOK and the thumb's pictures (16 x 29 upright, turned for a lying fader)."""
    thumb = "fader-thumb-v" if upright else "fader-thumb-h"
    look = dict(FADER_LOOK)
    look.update({"Thumb.Picture": thumb + ".png", "Thumb.PictureHot": thumb + "-hot.png",
                 "Thumb.PictureDown": thumb + "-down.png"})
    if disabled_picture:
        look["Thumb.PictureDisabled"] = thumb + "-disabled.png"
    return look
