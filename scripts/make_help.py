#!/usr/bin/env python3
"""Writes resources/Help/*.HPT, the quick-help trees, from the topics below.

The file format: slot count, record count, then per record: index, "name", "text", spare,
next, spare, first child, spare. A dialog's topic may have children, one per control tag
(the controls' quick help).

A language's own wording comes from resources/Help/src/<Name>.utf8.txt (UTF-8): one line per
topic, the English text, a tab, the translation. A topic without a line there keeps its
English text; the script says how many topics each language still lacks. Each file is written
in the code page the program reads it with (German 1252, Russian 1251, chinese 936,
Tchinese 950), like the language files.
"""
import os
import sys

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
    ("ViewAlarm", "Alarm settings: the analog and digital emergency alarm and the work-alone timer."),
    ("ToolBootImage", "Boot picture: the picture the radio shows when it is switched on (160 x 128 pixels)."),
    ("ToolStandbyBKPicture", "Standby picture: one of the two background pictures of the standby display."),
    ("ToolFirmwareUpdate", "Firmware update: starts the firmware update tool of the program folder."),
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
    ("Frm5ToneSetting", "5-Tone: the encoder and decoder settings with the self ID, the PTT ID codes, the 16 "
     "info codes the decoder reacts to and the 100 encode IDs. Double-click a cell of the encode ID table (or "
     "press Enter or F2 on it) to edit it; Special Call composes data, ANI and PTT ID codes. OK checks the "
     "kill, stun and wake-up codes.", [
        ("Decode Standard", "The tone standard the decoder listens in; choosing one sets its tone length for "
         "the decoder, both PTT ID codes and every encode ID."),
        ("Decoding Response", "What the radio does when it decodes a code."),
        ("Time of Decode Tone", "How long each tone of a received code lasts."),
        ("Pretime", "The time between pressing PTT and the first tone."),
        ("Auto Reset Time", "How long the radio waits before it resets a decoded call; 0 for never."),
        ("Time-lapse After Encode", "The time after the last tone before the voice starts."),
        ("PTT ID Pause Time", "The pause between two PTT ID codes; Off for none."),
        ("First Delay", "How long the first tone is sent."),
        ("Stop Time", "How long the stop code is sent; only with a stop code."),
        ("Stop Code", "The tone sent after a code; Off for none."),
        ("Decode Time", "How long the decoder waits for a code."),
        ("First Delay Time After Stop", "The first tone's length after a stop code."),
        ("Side Tone", "Tick to hear the tones."),
        ("Self ID", "The radio's own 5-tone number, up to 7 digits. Leaving the box rewrites the ANI and PTT "
         "ID codes that carry it."),
        ("PTT ID Starting - Encode ID", "The code sent when PTT is pressed: 0 to 9 and A to F; a repeated "
         "digit is stored as E."),
        ("PTT ID Ending - Encode ID", "The code sent when PTT is released."),
        ("Information ID No.", "Which of the 16 info codes is shown below."),
        ("Function Option", "What the radio does when it receives this info code. Kill and stun codes need "
         "a wake-up code and must differ from the self ID."),
        ("Information ID", "The info code's digits: up to 12 of 0 to 9 and A to F."),
        ("Function Name", "The info code's name, up to 7 characters."),
    ]),
    ("FrmDTMFSpecial", "DTMF Special Call: composes an ANI code from the called ID (three digits, 0 added on "
     "the right), the interval character and the self ID, into the code box that had the focus last.", []),
    ("FrmAlarmSetting", "Alarm settings: what the radio sends when the emergency key is pressed, on analog and on "
     "digital channels, and the work-alone timer. OK keeps the changes, Cancel drops them.", "ALARM_CONTROLS"),
    ("FrmOneKeySetting", "One touch and quick call: double-click a cell or press Enter to edit it; Enter or a click "
     "on the grid keeps the value, Esc drops it. Grey cells do not apply to the row's choices. OK keeps the changes "
     "of all three tabs.", "ONE_KEY_CONTROLS"),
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
    ("FrmImage", "Picture: open a picture (any size from 54 x 43 pixels; it is scaled to 160 x 128) or a .bin file, "
     "then write it to the radio; or read the radio's picture and save it as a .bin file.", [
        ("OpenImage", "Opens a picture file (.bmp, .jpg, .png) and converts it to the radio's format."),
        ("OpenBin", "Opens a .bin picture file of 40,960 bytes as the radio keeps it."),
        ("SaveBin", "Saves the picture shown as a .bin file."),
        ("Read", "Reads this picture from the radio over the programming cable."),
        ("Write", "Writes the picture shown into the radio."),
    ]),
    ("FrmLocalInformation", "Radio information: the serial number, dates and dealer data the radio keeps. "
     "Read only."),
    ("Frm_APRS", "APRS: the analog beacon, the digital report channels and the receive filter. The packet-type "
     "switches, the altitude unit and the cells of the receive list take effect at once; the rest is kept by OK.",
     "APRS_CONTROLS"),
    ("APRS Information Manager", "APRS information: Download reads the reports the radio has received; Save and "
     "Load keep them in a .dat file; Export writes all three tables into one CSV file."),
]

# The controls of the alarm settings dialog, by their tags, inside the tags of their groups.
ALARM_CONTROLS = [
    ("AnalogAlarm", "The emergency alarm on analog channels.", [
        ("EmergencyAlarm", "Siren only sounds the alarm in the radio; the other types also transmit it."),
        ("ENITypeSelected", "The signalling that carries the emergency ID: none, DTMF or 5-tone."),
        ("EmergencyID", "The DTMF code or 5-tone encode ID sent with the alarm; only codes in use are offered."),
        ("AlarmTimes", "How long the siren sounds, in seconds (siren only)."),
        ("DurationOfTX", "How long each alarm transmission lasts, in seconds."),
        ("DurationOfRX", "How long the radio listens between alarm transmissions, in seconds."),
        ("EmergencyENI", "Whether the alarm goes out on the emergency channel below or on the current channel."),
        ("EmergencyChannel", "The analog channel the alarm goes out on."),
        ("EmergencyCycle", "How many times the alarm is repeated; continuous until it is stopped."),
    ]),
    ("DigitalAlarm", "The emergency alarm on digital channels.", [
        ("EmergencyAlarm", "Siren only sounds the alarm in the radio; the other types also transmit it."),
        ("AlarmTime", "How long the siren sounds, in seconds."),
        ("DurationOfTX", "How long each alarm transmission lasts, in seconds."),
        ("DurationOfRX", "How long the radio listens between alarm transmissions, in seconds."),
        ("EmergencyENI", "Whether the alarm goes out on the emergency channel below or on the current channel."),
        ("EmergencyChannel", "The digital channel the alarm goes out on."),
        ("EmergencyCycle", "How many times the alarm is repeated; continuous until it is stopped."),
        ("TG/DMRID", "The talk group or radio ID the alarm call goes to: digits only, at most eight."),
        ("CallType", "The call type of the alarm call."),
        ("ReceiveAlarm", "Tick to receive the digital alarms of other radios."),
    ]),
    ("WorkAlone", "The work-alone timer: the radio asks for a sign of life and raises the alarm without one.", [
        ("ResponseTime", "How long the radio waits for a response, in minutes."),
        ("WarningTime", "How long before the end of the response time the radio warns, in seconds."),
        ("Response", "What counts as a response: any key, or a voice transmission."),
    ]),
]

# The tabs of the one-touch dialog, by the help keys of the tab strip.
ONE_KEY_CONTROLS = [
    ("AnalogQuickCall", "Analog quick calls: each sends a DTMF, 2-tone or 5-tone encode code that is in use. "
     "A change of signalling keeps the code only when the new signalling has it in use."),
    ("StateInformation", "Status messages: up to 32 bytes of text each. An emptied message is no longer sent."),
    ("HotKey", "One touch keys: a key opens a menu entry, or calls: through an analog quick call, or a digital "
     "contact with a call, a text message or a status message. Choose the contact with its button."),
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
    ("CallAlert","How the radio announces an incoming call."),
    ("TimeZone","The time zone of the radio's clock."),
    ("TalkPermit","The tone the radio sounds when a call may begin: off, on analog, digital or both kinds of channel."),
    ("DigiCallResetTone","A tone when a digital call ends."),
    ("IdleChannelTone","A tone when the channel becomes free after a call."),
    ("MenuExitTime","How long the menu stays open without a key press, in seconds."),
    ("FilterOwnIDInMissCall","Calls from the radio's own ID are not listed as missed calls."),
    ("StartupSound","A sound when the radio is switched on."),
    ("CallEndPromptBox","A message on the display when a call ends."),
    ("MaximumVolume","The loudest volume the knob reaches."),
    ("DigitalRemoteStun/Kill","Whether the radio obeys a remote stun or kill command."),
    ("RemoteMonitor","Whether the radio can be monitored remotely."),
    ("GetGPSPositioning","Whether the radio answers a request for its GPS position."),
    ("LongKeyTime","How long a key must be held to count as a long press, in seconds."),
    ("VolumeChangePrompt","A tone when the volume is changed."),
    ("AutoRepeater","The auto-repeater offset direction of side A: off, positive or negative."),
    ("DigitalMonitor","Digital monitor: off, silent (shown only) or open (heard)."),
    ("Analog Call Hold Time","How long an analog call stays the call target after it ends, in seconds."),
    ("TimeDisplay","The time on the display."),
    ("AutoRepeaterUHF","The auto-repeater offset of UHF: one of the offsets of the auto-repeater offset list."),
    ("AutoRepeaterVHF","The auto-repeater offset of VHF: one of the offsets of the auto-repeater offset list."),
    ("PriorityZoneA","The priority zone of side A; Off for none."),
    ("PriorityZoneB","The priority zone of side B; Off for none."),
    ("EnhancedAudio","Enhanced audio on or off."),
    ("DigitalMonitorCC","Whether digital monitor hears any colour code or only the channel's."),
    ("DigitalMonitorID","Whether digital monitor hears any ID or only matching ones."),
    ("MonitorSlotHold","Whether digital monitor stays on the time slot it found."),
    ("LastCaller","What the display shows of the last caller."),
    ("GPSTemplateInform","The GPS template information, and the text sent with it (up to 32 characters, no accents)."),
    ("RecordDelay","How long recording waits after a call begins."),
    ("CallDisplayMode","How a call is shown on the display."),
    ("BT ON/OFF","Bluetooth and Bluetooth handset settings."),
    ("BT +int mic","Whether the radio's own microphone works while Bluetooth is on."),
    ("BTintspk","Whether the radio's own speaker works while Bluetooth is on."),
    ("RangingInterval","How often ranging measures the distance, in seconds."),
    ("BT MIC Gain","Microphone gain of the Bluetooth headset."),
    ("BT SPK Gain","Speaker gain of the Bluetooth headset."),
    ("display channel number","How the channel number is shown."),
    ("CurrentContactDisplay","The current contact on the display."),
    ("Auto Roaming at Fixed Time","The time between two timed roaming searches, in minutes."),
    ("CallSignDisplayColor","The colour of the call sign on the display."),
    ("RangingDisplay","The unit of distances: metres or feet."),
    ("KnobLock","Whether the key lock locks the knob too."),
    ("KeyboardLock","Whether the key lock locks the keypad."),
    ("SideKeyLock","Whether the key lock locks the side keys."),
    ("Standby Char Color","The colour of the characters on the standby screen."),
    ("Standby BK picture","The background picture of the standby screen."),
    ("Roaming Effect Wait","How long roaming waits before it switches, in seconds; Off for no wait."),
    ("Show Last Call on Launch","The last call on the display when the radio is switched on."),
    ("SMSFormat","The format in which messages are sent."),
    ("Auto Repeater B","The auto-repeater offset direction of side B."),
    ("Address Book is sent with its Own Code","Whether an address book call sends the radio's own code."),
    ("Default Startup Channel","On: the radio starts on the zone and channel chosen below for each side."),
    ("Startup Zone A","The zone side A starts in."),
    ("Startup Channel A","The channel side A starts on: one of the zone's channels, or VFO."),
    ("Startup Zone B","The zone side B starts in."),
    ("Startup Channel B","The channel side B starts on: one of the zone's channels, or VFO."),
    ("Repeater Check","Whether the radio checks from time to time that its repeater is in reach."),
    ("DetectionTime","The time between two repeater checks, in seconds."),
    ("Repeater Check Reconnections","How often the radio tries to reach the repeater again."),
    ("TimedRoamingStartCondition","When timed roaming starts: out of range, or at the fixed time."),
    ("Separate Display","Sides A and B shown separately."),
    ("CH Switching keeps Last Caller","Whether the last caller stays on the display after a channel change."),
    ("Channel Name Color A","The colour of side A's channel name."),
    ("AlertOutofRepeatRange","How the radio warns when it is out of the repeater's range."),
    ("Auto Roaming","Timed roaming on or off."),
    ("Roaming Zone","The roaming zone the radio roams in."),
    ("AlertTimesOutofRepeat Range","How often the out-of-range warning sounds."),
    ("TOT rekey time","How long the radio waits after a time-out before it may transmit again, in seconds."),
    ("Repeater Mode","The repeater mode."),
    ("Weather Alarm","The weather alarm on or off."),
    ("Speaker Mode","Which speaker works: the radio's, the speaker microphone's, or both."),
    ("BT Hold Time","How long the Bluetooth link is held after a call."),
    ("HandSpkPath","Where the handset's audio is heard."),
    ("BT Ptt Hold","Whether the Bluetooth PTT holds the transmission."),
    ("BT Ptt Sleep Time","When the Bluetooth PTT goes to sleep."),
    ("Fan Open","The radio's fan: off, on or automatic."),
    ("Weather Channel","The weather channel the radio listens to."),
    ("GPS Mode","The satellite systems the GPS receiver uses."),
    ("DigaGroupCallHoldTime","How long a dialled group call stays the call target."),
    ("DigaPersonCallHoldTime","How long a dialled private call stays the call target."),
    ("Channel Name Color B","The colour of side B's channel name."),
    ("Encryption Type","The kind of digital encryption: basic or AES."),
    ("choose working mode","The working mode of the radio."),
    ("BT RX Dealy","How long Bluetooth waits before it passes received audio."),
    ("STE Time","How long the squelch tail elimination lasts."),
    ("HandOpMode","The hand the radio is operated with."),
    ("Zone Name Colour A","The colour of side A's zone name."),
    ("Zone Name Colour B","The colour of side B's zone name."),
    ("Auto ShutDown Type","What the automatic power-off counts from."),
    ("AM VFO/MEM","The air band receiver plays a frequency typed in (VFO) or one of the air band channels."),
    ("AM work channel","The air band channel the receiver plays in memory mode."),
    ("AM Offset","The air band offset."),
    ("AM Sqlevel","The squelch level of the air band receiver."),
    ("Display Channel Type","The channel type on the display."),
    ("Display time slot","The time slot on the display."),
    ("Display color code","The colour code on the display."),
    ("Date Display Format","The order of day, month and year on the display."),
    ("Area SQL","Area squelch; it works while GPS is on."),
    ("Rep CC Limit","Which colour codes the repeater passes."),
    ("Rep Slot Path A","The time slot path of side A in repeater mode."),
    ("Rep Slot Path B","The time slot path of side B in repeater mode."),
    ("Power-onDisplayChar","The two lines the radio shows at power-on: one digit or capital letter a box; typing moves on to the next box, a blank leaves a box as it is."),
    ("Power-onPasswordChar","The power-on password: up to 8 digits."),
    ("VFOScanStartUHF","The lower end of the UHF VFO scan, in MHz; kept within the band and on a 50 Hz step."),
    ("VFOScanEndUHF","The upper end of the UHF VFO scan, in MHz."),
    ("VFOScanStartVHF","The lower end of the VHF VFO scan, in MHz."),
    ("VFOScanEndVHF","The upper end of the VHF VFO scan, in MHz."),
    ("Min Freq of AutoRepeater 1(VHF)","The lower end of the VHF auto-repeater range, in MHz."),
    ("Max Freq of AutoRepeater 1(VHF)","The upper end of the VHF auto-repeater range, in MHz."),
    ("Min Freq of AutoRepeater 1(UHF)","The lower end of the UHF auto-repeater range, in MHz."),
    ("Max Freq of Auto Repeater (UHF)","The upper end of the UHF auto-repeater range, in MHz."),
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
    # A dialog's controls hang below its node, found by their tags; a group's controls hang
    # below the group.
    def hang(parent, controls):
        first = len(nodes)
        nodes[parent][3] = first
        for k, (n, t, *_) in enumerate(controls):
            nodes.append([n, t, first + k + 1 if k + 1 < len(controls) else -1, -1])
        for k, (_, _, *inner) in enumerate(controls):
            if inner:
                hang(first + k, inner[0])

    for i, (_, _, *kids) in enumerate(DIALOGS):
        controls = (globals()[kids[0]] if isinstance(kids[0], str) else kids[0]) if kids else []
        if controls:
            hang(first_dialog + i, controls)
    out = [f"{len(nodes)},{len(nodes)}"]
    for i, (n, t, nxt, child) in enumerate(nodes):
        out.append(f'{i},"{n}","{t}",0,{nxt},0,{child},0')
    return "\r\n".join(out) + "\r\n"


# File name -> Python codec of the code page the program reads the help file with.
CODECS = {"english": "cp1252", "chinese": "gbk", "Tchinese": "big5", "German": "cp1252", "Russian": "cp1251"}


def translations(folder, lang):
    """English text -> translated text, from the language's source; {} when it has none."""
    path = os.path.join(folder, "src", lang + ".utf8.txt")
    table = {}
    if not os.path.exists(path):
        return table
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            if not line.strip() or line.startswith("#"):
                continue
            english, tab, text = line.partition("\t")
            if not tab or not text.strip() or '"' in text:
                sys.exit("%s line %d: want the English text, a tab and a translation without double quotes" % (path, number))
            table[english] = text
    return table


def main():
    folder = os.path.join(os.path.dirname(__file__), "..", "resources", "Help")
    os.makedirs(folder, exist_ok=True)
    text = build()
    records = text.split("\r\n")
    for lang, codec in CODECS.items():
        table = translations(folder, lang)
        used, lacking = set(), 0
        out = records[:1]
        for record in records[1:]:
            if not record:
                out.append(record)
                continue
            # index,"name","text",...: the text is the fourth field between quotes.
            parts = record.split('"')
            english = parts[3]
            if english in table:
                parts[3] = table[english]
                used.add(english)
            elif lang != "english":
                lacking += 1
            out.append('"'.join(parts))
        data = "\r\n".join(out)
        try:
            encoded = data.encode(codec)
        except UnicodeEncodeError as e:
            sys.exit("%s: %r cannot be written in %s" % (lang, e.object[e.start:e.end], codec))
        with open(os.path.join(folder, lang + ".HPT"), "wb") as f:
            f.write(encoded)
        if table or lang != "english":
            stale = len(set(table) - used)
            print("%s.HPT: %d topics translated, %d in English%s" % (
                lang, len(records) - 2 - lacking, lacking, ", %d translations match no topic" % stale if stale else ""))


if __name__ == "__main__":
    main()
