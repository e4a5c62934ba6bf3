' ====================================================================
'  Greenhouse climate controller
'  Reads the air temperature and the soil moisture, drives the vent fan
'  with PWM, opens the watering valve and logs readings to the terminal.
' ====================================================================

#kovrin14g2
#no_data
#terminal 4800            ' serial log at 4800 baud
#define WITH_LOGGING

#rem
  Pin usage
    C.0  soil moisture probe (analogue)
    C.1  temperature sensor (one-wire)
    B.2  vent fan (PWM)
    B.3  watering valve
    B.4  status LED
#endrem

symbol FAN_PIN      = B.2
symbol VALVE_PIN    = B.3
symbol LED_PIN      = B.4
symbol MOIST_PIN    = C.0
symbol TEMP_PIN     = C.1

symbol TEMP_HIGH    = 28          ; fan at full speed above this
symbol TEMP_LOW     = 18          ; fan off below this
symbol DRY_LEVEL    = $8C         ; watering starts below this reading
symbol WET_LEVEL    = 200
symbol FLAGS_INIT   = %00000001

symbol temperature  = b0
symbol moisture     = b1
symbol fanDuty      = w1
symbol loopCount    = b4
symbol valveOpen    = bit8

init:
    let dirsB = %00011100          ' fan, valve and LED are outputs
    low VALVE_PIN
    low LED_PIN
    valveOpen = 0
    loopCount = 0
    pwmout FAN_PIN, 99, 0
    sertxd ("Greenhouse controller ready", cr, lf)

main:
    gosub read_sensors
    gosub control_fan
    gosub control_valve
#ifdef WITH_LOGGING
    gosub log_readings
#endif
    inc loopCount
    gosub blink_status
    pause 1000
    goto main

' --------------------------------------------------------------------
read_sensors:
    readtemp TEMP_PIN, temperature
    readadc MOIST_PIN, moisture
    return

' --------------------------------------------------------------------
' Fan duty grows with the temperature between the two limits.
control_fan:
    if temperature >= TEMP_HIGH then
        fanDuty = 400
    elseif temperature <= TEMP_LOW then
        fanDuty = 0
    else
        fanDuty = temperature - TEMP_LOW * 40
    endif
    pwmduty FAN_PIN, fanDuty
    return

' --------------------------------------------------------------------
control_valve:
    if moisture < DRY_LEVEL and valveOpen = 0 then
        high VALVE_PIN
        valveOpen = 1
        sertxd ("Watering on", cr, lf)
    endif
    if moisture > WET_LEVEL and valveOpen = 1 then
        low VALVE_PIN
        valveOpen = 0
        sertxd ("Watering off", cr, lf)
    endif
    return

' --------------------------------------------------------------------
log_readings:
    sertxd ("T=", #temperature, " M=", #moisture)
    select case fanDuty
    case 0
        sertxd (" fan off")
    case 400
        sertxd (" fan full")
    else
        sertxd (" fan ", #fanDuty)
    endselect
    sertxd (cr, lf)
    return

' --------------------------------------------------------------------
' Short blinks: one per minute of running, up to five.
blink_status:
    b5 = loopCount / 60 max 5
    for b6 = 1 to b5
        high LED_PIN
        pause 100
        low LED_PIN
        pause 100
    next b6
    return

' --------------------------------------------------------------------
' Wait for the button on pin C.3 to be released, debounced.
wait_release:
    do
        pause 20
    loop while pinC.3 = 1
    return

' --------------------------------------------------------------------
' Emergency stop: everything off until the next reset.
emergency:
    pwmout FAN_PIN, off
    low VALVE_PIN
    high LED_PIN
    REM stay here for good
    stop
