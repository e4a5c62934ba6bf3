#REM symbol report
#LABEL	main	0
#SYMCON	LED	5
#SYMVAR	counter	B1
  #label	loop	12   
#SYMBOL	flag	bit3
