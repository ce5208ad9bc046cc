# SPDX-License-Identifier: MIT
"""What the Python tests read of the stored layout (resources/depthgauge.ui)."""

import os
import xml.etree.ElementTree as ElementTree

LAYOUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources",
                      "depthgauge.ui")


def liquid_names():
    """The list's entries as the stored layout holds them; a window test holds
    those equal to the liquid table."""
    combo = ElementTree.parse(LAYOUT).find(".//widget[@name='cobLiquids']")
    return [item.findtext("property[@name='text']/string") for item in combo.findall("item")]
