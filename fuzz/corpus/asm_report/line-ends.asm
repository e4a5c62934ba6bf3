#LABEL	main	0#SYMCON	K	2
#SYMVAR	café	b0
