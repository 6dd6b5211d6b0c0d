"""Prints what fontTools reads of a font face's layout and variation tables, one fact a line:
feature TAG, axis TAG MIN DEFAULT MAX, instance NAME COORDINATES..."""
import sys

from fontTools.ttLib import TTFont

font = TTFont(sys.argv[1], fontNumber=int(sys.argv[2]) if len(sys.argv) > 2 else -1)
tags = set()
for table in ("GSUB", "GPOS"):
    if table in font and font[table].table.FeatureList:
        tags.update(record.FeatureTag for record in font[table].table.FeatureList.FeatureRecord)
for tag in sorted(tags):
    print("feature", tag)
if "fvar" in font:
    for axis in font["fvar"].axes:
        print("axis", axis.axisTag, axis.minValue, axis.defaultValue, axis.maxValue)
    for instance in font["fvar"].instances:
        name = font["name"].getDebugName(instance.subfamilyNameID)
        coordinates = " ".join(str(instance.coordinates[axis.axisTag]) for axis in font["fvar"].axes)
        print("instance", name.replace(" ", "_"), coordinates)
