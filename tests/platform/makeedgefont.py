"""Writes a small variable font with unusual tables to the path given: an axis whose minimum equals its
maximum, an axis whose default lies outside its range, a stylistic set with its own name that swaps
"a" for another outline, and a feature no registry names."""
import sys

from fontTools.feaLib.builder import addOpenTypeFeaturesFromString
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen


def box(left, bottom, right, top):
    pen = TTGlyphPen(None)
    pen.moveTo((left, bottom))
    pen.lineTo((left, top))
    pen.lineTo((right, top))
    pen.lineTo((right, bottom))
    pen.closePath()
    return pen.glyph()


names = [".notdef", "space", "a", "a.alt", "b"]
builder = FontBuilder(1000, isTTF=True)
builder.setupGlyphOrder(names)
builder.setupCharacterMap({0x20: "space", 0x61: "a", 0x62: "b"})
builder.setupGlyf({
    ".notdef": box(50, 0, 450, 700),
    "space": TTGlyphPen(None).glyph(),
    "a": box(50, 0, 450, 500),
    "a.alt": box(50, 0, 450, 200),
    "b": box(50, 0, 250, 700),
})
builder.setupHorizontalMetrics({name: (500, 50) for name in names})
builder.setupHorizontalHeader(ascent=800, descent=-200)
builder.setupNameTable({"familyName": "Ovalith Edge", "styleName": "Regular"})
builder.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
builder.setupPost()
builder.setupFvar(
    [("wdth", 100, 100, 100, "Fixed width"), ("XOUT", 10, 5, 20, "Outside default")],
    [{"stylename": "Plain", "location": {"wdth": 100, "XOUT": 10}}],
)
# fontBuilder keeps the default inside the range; the file is made to say otherwise.
builder.font["fvar"].axes[1].defaultValue = 5
addOpenTypeFeaturesFromString(builder.font, """
languagesystem DFLT dflt;
languagesystem latn dflt;
feature ss01 { featureNames { name "Low a"; }; sub a by a.alt; } ss01;
feature xyzw { sub b by a; } xyzw;
""")
builder.save(sys.argv[1])
