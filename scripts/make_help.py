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
    ("FrmOptSetting", "Optional settings: how the radio behaves (display, squelch, keys, power-on, tones, GPS "
     "and more). Choose a tab, then a setting; OK keeps the changes, Cancel drops them.", "OPT_CONTROLS"),
    ("FrmContact", "Digital contact: the number (ID), name and call type of a contact; the ring entries depend on "
     "the call type. An all call has the number 16777215. Empty the number or the name to delete the entry."),
    ("FrmReceiveGroupCallList", "Receive group list: move group call contacts between the available list and the "
     "members (at most 64) with >> and <<. A list without members is deleted."),
    ("FrmFriendsList", "Friends: search the digital contact database by ID, name or call sign (whole texts), add "
     "the hit to the friends, or remove a friend. OK keeps the changes."),
    ("FRMTalkAlias", "Talker alias: how the radio shows the alias of a received call and the format of the alias "
     "data.", "TALK_ALIAS_CONTROLS"),
    ("FrmImport", "Choose a file for each list to import with the list's button, then press Import; or import all "
     "lists of a list set. Lists without a file stay as they are. Files of other program versions may lack columns."),
    ("FrmExport", "Choose a file for each list to export with the list's button, then press Export; or export every "
     "list as a list set: a .LST file with one CSV file per list beside it."),
    ("FrmConflict", "The conflicts the last import met: the list, the name or value, and the record numbers of the "
     "line and of the earlier line it conflicts with."),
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
    ("FrmZone", "Zone: a name, the channels of the zone in their order, and the channels sides A and B show first.", [
        ("ZoneName", "The zone's name, at most 16 characters; it must differ from the other zones' names. Empty: the zone is not used."),
        ("AChannel", "The channel side A shows when this zone is chosen; one of the zone's channels."),
        ("BChannel", "The channel side B shows when this zone is chosen; one of the zone's channels."),
        ("AvailableChannels", "Channels in use that are not in this zone. Select one or more (Shift or Ctrl with the arrows) and press >>."),
        ("ZoneChannelMember", "The zone's channels in their order (at most 250). << takes the current one out; Up and Down move it."),
    ]),
    ("FrmScan", "Scan list: a name, up to 50 channels, priority channels and the scan timing.", [
        ("ScanListName", "The scan list's name, at most 16 characters. Empty: the list and its options are off."),
        ("AvailableChannels", "Channels in use that are not in this scan list. Select and press >>."),
        ("ScanChannelMember", "The scan list's channels in their order (at most 50)."),
        ("PriorityChannelSelect", "Which priority channels the scan visits."),
        ("PriorityChannel1", "Priority channel 1: one of the scan list's channels."),
        ("PriorityChannel2", "Priority channel 2: one of the scan list's channels."),
        ("RevertChannel", "The channel a transmission during the scan uses."),
        ("LookBackTimeA", "How often the priority channel 1 is checked, in seconds."),
        ("LookBackTimeB", "How often the priority channel 2 is checked, in seconds."),
        ("DropoutDelayTime", "How long the scan waits after a signal ends, in seconds."),
        ("DwellTime", "How long the scan stays on a channel; for analog calls the hold time in seconds."),
        ("Digi Group Hold Time", "How long the scan stays on a digital group call."),
        ("Digi Pri Hold Time", "How long the scan stays on a digital private call."),
    ]),
    ("Frm_X_ZONE_BARS", "GPS zone fence: a circle around a position that switches the radio to a zone.", [
        ("On/Off", "Whether this fence is used."),
        ("Zone", "The zone the radio switches to inside the fence; Off switches none."),
        ("ddd.mm.mm", "Enter the position in degrees and minutes, or in decimal degrees."),
        ("LatiDegree", "Whole degrees of latitude, 0 to 90."),
        ("LatiMinlnt", "Minutes of latitude, 00.00 to 59.99."),
        ("LatiKind", "North or south."),
        ("LongtiDegree", "Whole degrees of longitude, 0 to 180."),
        ("LongtiMinlnt", "Minutes of longitude, 00.00 to 59.99."),
        ("LongtiKind", "East or west."),
        ("LatiMinMark", "Latitude in decimal degrees, 0 to 90."),
        ("LongtiMinMark", "Longitude in decimal degrees, 0 to 180."),
        ("Radius", "The fence's radius: 9 to 100000 metres, shown in metres or feet as the optional settings choose."),
    ]),
    ("Frm_APRS", "APRS: the analog beacon, the digital report channels and the receive filter. The packet-type "
     "switches, the altitude unit and the cells of the receive list take effect at once; the rest is kept by OK.",
     "APRS_CONTROLS"),
    ("APRS Information Manager", "APRS information: Download reads the reports the radio has received; Save and "
     "Load keep them in a .dat file; Export writes all three tables into one CSV file."),
]

# The controls of the APRS settings editor, by their tags.
APRS_CONTROLS = [
    ("TransmitDelay[ms]", "The delay before the beacon is sent."),
    ("SendSubTone", "The sub-tone sent with the analog beacon: none, CTCSS or DCS."),
    ("CTCSS", "The CTCSS tone of the beacon."),
    ("DCS", "The DCS code of the beacon."),
    ("ManualTxIntervals", "The shortest time between two beacons sent by hand."),
    ("APRSAutoTxIntervals", "How often the beacon is sent by itself; Off for never."),
    ("APRSTxTone", "Whether a tone sounds when the beacon is sent."),
    ("FixedLocationBeacon", "On: the beacon reports the fixed position below instead of the GPS position."),
    ("ddd.ddddd", "The fixed position in decimal degrees with its hemispheres."),
    ("DestinationCallSign", "The destination callsign: digits and capital letters."),
    ("DestinationSSID", "The SSID of the destination."),
    ("YourCallSign", "Your own callsign: digits and capital letters."),
    ("YourSSID", "Your own SSID."),
    ("APRSSignalPath", "The digipeater path, up to 56 characters, for example WIDE1-1,WIDE2-1."),
    ("APRSSymbolTable", "The symbol table character: / primary, backslash alternate, or an overlay."),
    ("APRSMapIcon", "The symbol character on the map."),
    ("EnterYourSendingText", "The text sent with the beacon."),
    ("TransmitPower", "The power the beacon is sent with."),
    ("PrewaveTime", "The carrier time before the beacon data."),
    ("SupportforRoaming", "Whether the digital reports follow roaming."),
    ("repeateractivation", "How long to wait for the repeater to wake; Off for not at all."),
    ("ReportChannels1-8", "The digital channel a report goes out on."),
    ("ChannelSlot", "The time slot of the report channel."),
    ("APRSTalkGroup", "The talk group or ID the report is sent to; 16777215 is an all call."),
    ("CallType", "The call type of the report."),
    ("TransmissionFreq.[MHz]", "A further APRS frequency in MHz; 0 for none."),
    ("PASSALL", "On: every received packet passes the filter."),
    ("Ana APRS TX", "Whether analog APRS beacons are sent."),
    ("APRSDisTime", "How long a received report stays on the display."),
    ("APRSAltData", "The unit of the altitude; it changes at once."),
    ("Aprs Alt Data", "The altitude of the fixed position: at most 65535 ft or 19975 m."),
    ("Position", "Receive position reports."),
    ("MIC-E", "Receive Mic-E reports."),
    ("OBJECT", "Receive objects."),
    ("ITEM", "Receive items."),
    ("MESSAGE", "Receive messages."),
    ("WX REPORT", "Receive weather reports."),
    ("NMEA REPORT", "Receive NMEA reports."),
    ("STATUS REPORT", "Receive status reports."),
    ("OTHER", "Receive other packets."),
    ("Receive Allow", "On: the station of this row is received."),
    ("CallSign", "The callsign of the station, without SSID; empty switches the row off."),
    ("SSID", "The SSID of the station; Off for any."),
]

# The controls of the talker alias dialog, by their tags.
TALK_ALIAS_CONTROLS = [
    ("AliasDisplayPriority", "Alias display: whether the received alias or the contact's name is shown first."),
    ("AliasDataFormat", "Alias data format: the character coding of the alias data."),
    ("SendTalkerAlias", "Send talker alias: whether the radio transmits its alias."),
]

# The controls of the optional-settings dialog, by their tags.
OPT_CONTROLS = [
    ("DisplayMode","Display mode: one side or both sides of the display. With the first mode both sides work in memory mode."),
    ("VFO/MEMA","Side A works on a frequency typed in (VFO) or on the memory channels of its zone."),
    ("MEMZoneA","The zone whose channels side A works on."),
    ("VFO/MEMB","Side B works on a frequency typed in (VFO) or on the memory channels of its zone."),
    ("MEMZoneB","The zone whose channels side B works on."),
    ("STETypeCTCSS","Squelch tail elimination of CTCSS channels: the phase shift sent at the end of a transmission."),
    ("STEWhenNoSignal","Squelch tail elimination on channels without CTCSS/DCS: the tone sent at the end of a transmission."),
    ("AM/FM","FM radio, or the AM air band and the FM radio, on or off. The lists below follow this choice."),
    ("FMVFO/MEM","The FM radio plays a frequency typed in (VFO) or one of the FM channels."),
    ("FMWorkChannel","The FM channel the radio plays in memory mode."),
    ("FMMonitor","Whether the FM radio is interrupted to monitor the working channel."),
    ("AutoShutdown","The radio switches itself off after this time without use."),
    ("KeyTone","Volume of the key tones."),
    ("KeyLock","The keypad locks by hand or automatically."),
    ("TOT","Time-out timer: the longest transmission before the radio stops transmitting."),
    ("Language","The language of the radio's menus."),
    ("FrequencyStep","The step of the frequency in VFO mode."),
    ("SQLLevelA","Squelch level of side A."),
    ("SQLLevelB","Squelch level of side B."),
    ("VFOScanType","How the VFO scan resumes after a signal: by time, by carrier or by search."),
    ("MicGain","Microphone gain."),
    ("Manual Dial - Group TG Hold Time","How long a manually dialled talk group stays the call target."),
    ("Manual Dial - Private Hold Time","How long a manually dialled private call stays the call target."),
    ("WakeHeadPeriod","Length of the wake-up preamble sent before a digital call."),
    ("PrewaveTime","Length of the carrier sent before a transmission."),
    ("RecordFunction","Recording of calls on or off."),
    ("Brightness","Brightness of the display."),
    ("GPS","The GPS receiver on or off."),
    ("SMSAlert","How the radio announces a new message."),
    ("MainChannelSet","Which side is the main channel."),
    ("Sub-ChannelMode","The sub channel on or off."),
    ("TBST","The tone burst frequency sent by the TBST key function."),
    ("Power-onInterface","What the display shows when the radio is switched on."),
    ("Power-onPassword","Whether the radio asks for a password when switched on."),
    ("AutoBacklightDuration","How long the backlight stays on."),
    ("ShortKey1","Function of key 1 on a short press. Some functions free or hold its long press."),
    ("ShortKey2","Function of key 2 on a short press."),
    ("ShortKey3","Function of key 3 on a short press."),
    ("ShortKey4","Function of key 4 on a short press."),
    ("ShortKey5","Function of key 5 on a short press."),
    ("ShortKey6","Function of key 6 on a short press."),
    ("ShortKeyA","Function of key A on a short press."),
    ("ShortKeyB","Function of key B on a short press."),
    ("ShortKeyC","Function of key C on a short press."),
    ("ShortKeyD","Function of key D on a short press."),
    ("LongKey1","Function of key 1 on a long press."),
    ("LongKey2","Function of key 2 on a long press."),
    ("LongKey3","Function of key 3 on a long press."),
    ("LongKey4","Function of key 4 on a long press."),
    ("LongKey5","Function of key 5 on a long press."),
    ("LongKey6","Function of key 6 on a long press."),
    ("LongKeyA","Function of key A on a long press."),
    ("LongKeyB","Function of key B on a long press."),
    ("LongKeyC","Function of key C on a long press."),
    ("LongKeyD","Function of key D on a long press."),
    ("ForcedLockKey","Function of the side key on a short press."),
    ("ForcedLockKey1","Function of the side key on a long press."),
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
    # A dialog's controls hang below its node, found by their tags.
    for i, (_, _, *kids) in enumerate(DIALOGS):
        controls = (globals()[kids[0]] if isinstance(kids[0], str) else kids[0]) if kids else []
        if not controls:
            continue
        first = len(nodes)
        nodes[first_dialog + i][3] = first
        for k, (n, t) in enumerate(controls):
            nodes.append([n, t, first + k + 1 if k + 1 < len(controls) else -1, -1])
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
