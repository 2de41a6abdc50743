#!/usr/bin/env python3
"""Writes resources/Help/*.HPT, the quick-help trees, from the topics below.

The file format: slot count, record count, then per record: index, "name", "text", spare,
next, spare, first child, spare. Every language gets the English wording until translated.
"""
import os

MAIN = ("frmMain", "The main window. The tree at the left lists every list of the codeplug and the "
        "settings dialogs: choose a list to see it in the grid at the right, double-click a row (or press "
        "Enter) to edit it. The File menu opens and saves codeplug files; the Program menu reads from and "
        "writes to the radio. Tab and Shift+Tab move between the tree, the grid and this panel.")

CHILDREN = [
    ("ListChannel", "Channels: 4000 channels and the two VFOs. Grey cells do not apply to the channel's type."),
    ("ListRadioID", "Radio IDs: the DMR identities the radio can transmit with."),
    ("ListZone", "Zones: groups of up to 250 channels, with the channel shown on side A and side B."),
    ("ListScan", "Scan lists: up to 50 channels each, with priority channels and timing."),
    ("ListAnalogAddressBook", "Address book: analog numbers for DTMF calls."),
    ("ListTalkGroup", "Digital contacts: private calls, talk groups and all calls used by the channels."),
    ("ListRoaming Zone", "Roaming zones: groups of roaming channels."),
    ("ListEncryptionCode", "Basic encryption codes."),
    ("ListGPS Roaming", "GPS zone fences: areas that switch the radio to a zone."),
    ("LISTAM", "AM air band channels and the AM VFO."),
    ("ListPrefabricatedSMS", "Prefabricated messages the radio can send."),
    ("ListFM", "FM broadcast channels and the FM VFO."),
    ("ListReceiveGroupCallList", "Receive group lists: the talk groups a channel listens to."),
    ("LISTAESEncryptionCode", "AES encryption keys."),
    ("ListDigitalContact", "Digital contact database: 500,000 entries in pages of 20,000; choose a page in the tree."),
    ("ListAutoRepeaterOffsetFrequency", "Auto repeater offset frequencies."),
    ("ListRoamingChannel", "Roaming channels: repeaters the radio may roam to."),
    ("FileNew", "New: starts a new codeplug with default settings."),
    ("FileOpen", "Open: loads a codeplug file (.rdt)."),
    ("FileSave", "Save: writes the codeplug to its file."),
    ("FileSaveAs", "Save As: writes the codeplug to a new file."),
    ("FileExit", "Exit: closes the program; unsaved changes are asked about first."),
    ("ReadFromRadio", "Read from radio: reads the codeplug from the radio over the programming cable."),
    ("WriteToRadio", "Write to radio: writes the codeplug into the radio."),
    ("ModelInformation", "Model: the radio model and band mode of the data."),
    ("SetCOM", "Communication port: the serial device of the programming cable."),
    ("SetInitialization", "Initialization: resets the codeplug to the defaults."),
    ("ViewToolBar", "Shows or hides the toolbar."),
    ("ViewStatusBar", "Shows or hides the status bar."),
    ("ViewQuickHelp", "Shows or hides this quick-help panel."),
    ("ToolMode", "Mode: whether channels may share names and frequencies."),
    ("ToolExtended", "Contact fields: the optional columns of the digital contact list."),
    ("ToolOptions", "Optional features: GPS, Bluetooth, recording, APRS and AM."),
    ("ToolImport", "Import: reads lists from CSV list files, one per list type or a whole list set (.LST)."),
    ("ToolExport", "Export: writes lists to CSV list files, one per list type or all of them as a list set (.LST)."),
    ("HelpAbout", "About: program version and the communication log."),
]

DIALOGS = [
    ("FrmNormal", "Model information: the model, its band ranges and version of the current data."),
    ("FrmModeSelect", "Tick the box when channels may share the same name and frequencies."),
    ("FrmModelInformation", "Model and band mode: changing the band mode starts a new codeplug for that band."),
    ("FrmLanguage", "Choose the language of the program's texts. The choice lasts until the program ends."),
    ("FrmExtended", "Tick the optional fields the digital contact list shows and keeps."),
    ("FrmAnnex", "Tick the optional features of your radio. Bluetooth handset needs Bluetooth."),
    ("FrmImport", "Choose a file for each list to import with the list's button, then press Import; or import all "
     "lists of a list set. Lists without a file stay as they are. Files of other program versions may lack columns."),
    ("FrmExport", "Choose a file for each list to export with the list's button, then press Export; or export every "
     "list as a list set: a .LST file with one CSV file per list beside it."),
    ("FrmConflict", "The conflicts the last import met: the list, the name or value, and the record numbers of the "
     "line and of the earlier line it conflicts with."),
]


def build():
    nodes = []  # (name, text, next, child)
    nodes.append([MAIN[0], MAIN[1], -1, 1])
    first_child = len(nodes)
    for i, (n, t) in enumerate(CHILDREN):
        nodes.append([n, t, first_child + i + 1 if i + 1 < len(CHILDREN) else -1, -1])
    first_dialog = len(nodes)
    nodes[0][2] = first_dialog
    for i, (n, t) in enumerate(DIALOGS):
        nodes.append([n, t, first_dialog + i + 1 if i + 1 < len(DIALOGS) else -1, -1])
    out = [f"{len(nodes)},{len(nodes)}"]
    for i, (n, t, nxt, child) in enumerate(nodes):
        out.append(f'{i},"{n}","{t}",0,{nxt},0,{child},0')
    return "\r\n".join(out) + "\r\n"


def main():
    folder = os.path.join(os.path.dirname(__file__), "..", "resources", "Help")
    os.makedirs(folder, exist_ok=True)
    text = build()
    for lang in ("english", "chinese", "Tchinese", "German", "Russian"):
        with open(os.path.join(folder, lang + ".HPT"), "w", newline="") as f:
            f.write(text)


if __name__ == "__main__":
    main()
