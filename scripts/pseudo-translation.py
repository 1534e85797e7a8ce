#!/usr/bin/env python3
"""Writes a pseudo-translation of a Qt Linguist file: every text wrapped in [[ and ]], so that
a test can tell a translated text from one that escaped translation. Each line is marked on
its own (a command's status text and tool tip are one text, a line each), and a key text after
a tab ("&Import...\tCtrl+I") stays outside the marks, so that shortcuts still read as keys.

    pseudo-translation.py IN.ts OUT.ts
"""
import sys
import xml.etree.ElementTree as ET


def marked(text):
    lines = []
    for line in text.split("\n"):
        head, tab, keys = line.partition("\t")
        lines.append("[[" + head + "]]" + tab + keys if line else line)
    return "\n".join(lines)


def main(source, target):
    tree = ET.parse(source)
    root = tree.getroot()
    root.set("language", "pseudo")
    for message in root.iter("message"):
        text = message.findtext("source") or ""
        translation = message.find("translation")
        if translation is None:
            translation = ET.SubElement(message, "translation")
        translation.attrib.pop("type", None)
        for form in list(translation):
            translation.remove(form)
        if message.get("numerus") == "yes":
            translation.text = None
            for _ in range(2):
                ET.SubElement(translation, "numerusform").text = marked(text)
        else:
            translation.text = marked(text)
    tree.write(target, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
