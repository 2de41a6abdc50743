#!/usr/bin/env python3
"""Writes resources/Help/*.HPT, the quick-help trees, from the topics below.

The file format: slot count, record count, then per record: index, "name", "text", spare,
next, spare, first child, spare. A dialog's topic may have children, one per control tag
(the controls' quick help). Every language gets the English wording until translated.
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
    ("HelpAbout", "About: program version and the communication log."),
]

DIALOGS = [
    ("FrmNormal", "Model information: the model, its band ranges and version of the current data."),
    ("FrmModeSelect", "Tick the box when channels may share the same name and frequencies."),
    ("FrmModelInformation", "Model and band mode: changing the band mode starts a new codeplug for that band."),
    ("FrmLanguage", "Choose the language of the program's texts. The choice lasts until the program ends."),
    ("FrmExtended", "Tick the optional fields the digital contact list shows and keeps."),
    ("FrmAnnex", "Tick the optional features of your radio. Bluetooth handset needs Bluetooth."),
    ("FrmDTMFSetting", "DTMF: the settings and codes of DTMF signalling. OK refuses equal remote kill and stun codes.", [
        ("DTMF Transmitting Time", "How long each DTMF digit is sent."),
        ("DTMF Interval Character", "The character between a called code and the own ID in an ANI code; "
         "ANI codes follow a change."),
        ("Group Code", "The character that makes a code a group call; Off for none."),
        ("Decoding Response", "What the radio does when it decodes its own code."),
        ("First Digit Time", "How long the first digit is sent."),
        ("Pretime", "The time between pressing PTT and the first digit."),
        ("Auto Reset Time", "How long the radio waits before it resets a decoded call. The PTT ID pause "
         "cannot be longer."),
        ("Time lapse after encode", "The time after the last digit before the voice starts."),
        ("PTT ID Pause Time", "The pause between two PTT ID codes; Off for none."),
        ("D Code Pause", "The pause a D in a code stands for."),
        ("DTMF Self ID", "The radio's own ID: three digits, filled with 0 on the right. ANI codes follow a change."),
        ("Side Tone", "Tick to hear the DTMF digits as they are sent."),
        ("PTT ID", "Tick to send the PTT ID codes."),
        ("DTMF Encode", "A DTMF code of up to 16 digits: 0 to 9, A to D, * and #. Channels and quick calls "
         "choose among the codes that are not empty."),
        ("PTT ID Starting", "The code sent when PTT is pressed."),
        ("PTT ID Ending", "The code sent when PTT is released."),
        ("Remotely Kill", "The code that disables the radio remotely; it must differ from the stun code."),
        ("Remotely Stun", "The code that stuns the radio remotely; it must differ from the kill code."),
        ("Special Call", "Composes an ANI code into the code box that had the focus last."),
    ]),
    ("Frm2ToneSetting", "2-Tone: the tone timing and the encode and decode tables. Type a first tone in the "
     "encode table and press Enter to go on to the second tone and the name; double-click a decode cell or "
     "press Enter to edit it.", [
        ("1st Tone Duration", "How long the first tone is sent."),
        ("2st Tone Duration", "How long the second tone is sent."),
        ("Long Tone Duration", "How long a single long tone is sent."),
        ("Gap Time", "The gap between the two tones."),
        ("Auto Reset Time", "How long the radio waits before it resets a decoded call."),
        ("Side Tone", "Tick to hear the tones as they are sent."),
    ]),
]


def build():
    nodes = []  # (name, text, next, child)
    nodes.append([MAIN[0], MAIN[1], -1, 1])
    first_child = len(nodes)
    for i, (n, t) in enumerate(CHILDREN):
        nodes.append([n, t, first_child + i + 1 if i + 1 < len(CHILDREN) else -1, -1])
    first_dialog = len(nodes)
    nodes[0][2] = first_dialog
    for i, (n, t, *_) in enumerate(DIALOGS):
        nodes.append([n, t, first_dialog + i + 1 if i + 1 < len(DIALOGS) else -1, -1])
    # The controls of a dialog (its topic's children) follow all dialogs, one group per dialog.
    for i, (_, _, *controls) in enumerate(DIALOGS):
        if not controls or not controls[0]:
            continue
        first = len(nodes)
        nodes[first_dialog + i][3] = first
        for k, (n, t) in enumerate(controls[0]):
            nodes.append([n, t, first + k + 1 if k + 1 < len(controls[0]) else -1, -1])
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
